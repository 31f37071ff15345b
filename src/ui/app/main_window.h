#pragma once

#include <QMainWindow>

class Tdm;

// The main window.
class Tmain_f : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tmain_f(Tdm &dm, QWidget *parent = nullptr);

private:
    Tdm &m_dm;
};
