// Message files as read by send and the file check: any bytes must end in a result or an error text.
#include "messages/instat_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InstatReader reader;
    if (!reader.readBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        (void)reader.errorText();
    return 0;
}
