#include "app/main_window.h"

#include "app/data_module.h"

Tmain_f::Tmain_f(Tdm &dm, QWidget *parent) : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("Tmain_f"));
    setWindowTitle(QStringLiteral("Kolvex"));
    resize(1024, 700);
}
