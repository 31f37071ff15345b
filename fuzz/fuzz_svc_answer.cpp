// Answers of the web service in both parsing modes and for each operation.
#include "messages/svc_client.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte chooses the operation and the parsing mode, so an empty input has nothing to
    // choose from.
    if (size < 1)
        return 0;
    static const char *const actions[] = {"UploadXML", "GetDeliveryStatusByID", "GetCompleteDeliveryStatus"};
    const QByteArray answer(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    // data[0] % 3 picks the action and its top bit picks the mode; e.g. 0x82 (130) gives
    // GetDeliveryStatusByID with the bit set. The remaining bytes form the answer.
    const auto parsed =
        Tsvc_client::parseAnswer(QString::fromLatin1(actions[data[0] % 3]), answer, (data[0] & 0x80) != 0);
    if (!parsed) {
        (void)parsed.firstError();
        return 0;
    }
    for (const Tsvc_response_data &row : parsed->Data)
        (void)Tsvc_client::StatusToSK(row.status);
    return 0;
}
