/*
 * Modal progress window for a reindex run, driven entirely by repeated show calls from the caller.
 * Each call updates two bold labels and a 0–100 bar, then lets queued non-input events run so the
 * window repaints while the caller keeps the thread busy. The window has no close button, ignores
 * close events and swallows Escape, so the user cannot dismiss it.
 */
#include "maintenance/reindex_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

Treindex_f::Treindex_f(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Prebieha reindexácia, čakajte..."));
    setObjectName(QStringLiteral("Treindex_f"));
    setModal(true);
    m_table = new QLabel;
    m_index = new QLabel;
    QFont bold = font();
    bold.setBold(true);
    m_table->setFont(bold);
    m_index->setFont(bold);
    m_meter = new QProgressBar;
    m_meter->setRange(0, 100);
    auto *layout = new QFormLayout(this);
    layout->addRow(tr("Tabuľka:"), m_table);
    layout->addRow(tr("Index:"), m_index);
    layout->addRow(m_meter);
    setMinimumWidth(420);
}

void Treindex_f::show(const QString &table, const QString &index, int percent)
{
    // Only the first call shows and centres the window over its parent; later calls just update
    // the step.
    if (!isVisible()) {
        QDialog::show();
        if (parentWidget())
            move(parentWidget()->geometry().center() - rect().center());
    }
    m_table->setText(table);
    m_index->setText(index);
    m_meter->setValue(percent);
    // User input stays queued instead of being handled mid-run, while paint events still go
    // through.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Treindex_f::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void Treindex_f::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}
