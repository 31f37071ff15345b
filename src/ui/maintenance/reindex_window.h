#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// "Prebieha reindexácia, čakajte...": the table and index being rebuilt and a meter; it cannot be closed.
class Treindex_f : public QDialog
{
    Q_OBJECT
public:
    explicit Treindex_f(QWidget *parent = nullptr);
    // Shows the step and lets the window repaint.
    void show(const QString &table, const QString &index, int percent);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_table;
    QLabel *m_index;
    QProgressBar *m_meter;
};
