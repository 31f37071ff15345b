/*
 * Message generation dialog. The upper tabs choose unsent declarations (all, or a month/year
 * period) or one already sent declaration; the lower tabs show the report and the generated
 * message. generate runs the generation as a DatabaseJob under a progress dialog, with thread
 * proxies for questions, then adopts the run's state into m_gen and shows its report and text.
 * Button states come from m_gen's flags, the busy lock and whether send callbacks were set from
 * outside, so refreshButtons must follow any change to these.
 */
#include "messages/message_window.h"

#include "app/data_module.h"
#include "app/job_progress.h"
#include "app/sqlvalue.h"
#include "app/startup.h"
#include "declarations/cumulation_job.h"
#include "messages/generation_job.h"
#include "reports/listings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QComboBox *monthList(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    // The empty first entry makes currentIndex equal the month number, 1–12, with 0 meaning no
    // month chosen.
    box->addItem(QString());
    for (int month = 1; month <= 12; ++month)
        box->addItem(monthName(month));
    return box;
}

QLineEdit *yearField(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // The text goes to PeriodSelection unparsed.
    edit->setMaxLength(4);
    edit->setMaximumWidth(60);
    return edit;
}

QToolButton *hintButton(const QString &hint, const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    // Starts disabled; refreshButtons enables it once its callback is set.
    b->setEnabled(false);
    return b;
}

} // namespace

Txml_f::Txml_f(Tdm &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_prompter(this), m_asker(this), m_gen(dm, m_prompter, m_asker)
{
    setWindowTitle(tr("Generovanie správ"));
    auto *layout = new QVBoxLayout(this);

    m_upper = new QTabWidget(this);
    auto *unsent = new QWidget(m_upper);
    auto *grid = new QGridLayout(unsent);
    m_all = new QRadioButton(tr("Generovať všetky"), unsent);
    m_period = new QRadioButton(tr("Generovať za obdobie od"), unsent);
    m_all->setChecked(true);
    m_fromMonth = monthList(unsent);
    m_fromYear = yearField(unsent);
    m_toMonth = monthList(unsent);
    m_toYear = yearField(unsent);
    grid->addWidget(m_all, 0, 0, 1, 6);
    grid->addWidget(m_period, 1, 0);
    grid->addWidget(m_fromMonth, 1, 1);
    grid->addWidget(m_fromYear, 1, 2);
    grid->addWidget(new QLabel(tr("do"), unsent), 1, 3);
    grid->addWidget(m_toMonth, 1, 4);
    grid->addWidget(m_toYear, 1, 5);
    grid->setColumnStretch(6, 1);
    m_upper->addTab(unsent, tr("Neodoslané"));

    auto *sent = new QWidget(m_upper);
    auto *sentLayout = new QGridLayout(sent);
    m_dispatch = new QRadioButton(tr("Hlásenie o vývoze tovaru v rámci EÚ"), sent);
    m_arrival = new QRadioButton(tr("Hlásenie o dovoze tovaru v rámci EÚ"), sent);
    m_dispatch->setChecked(true);
    m_sentList = new QComboBox(sent);
    m_sentList->setEditable(false);
    m_sentList->setMinimumWidth(140);
    sentLayout->addWidget(m_dispatch, 0, 0, 1, 2);
    sentLayout->addWidget(m_arrival, 1, 0, 1, 2);
    auto *sentLabel = new QLabel(tr("* Por.číslo/Mesiac/Rok"), sent);
    sentLabel->setBuddy(m_sentList);
    sentLayout->addWidget(sentLabel, 2, 0);
    sentLayout->addWidget(m_sentList, 2, 1);
    sentLayout->setColumnStretch(2, 1);
    m_upper->addTab(sent, tr("Odoslané"));
    layout->addWidget(m_upper);

    auto *buttons = new QHBoxLayout;
    m_generate = new QPushButton(tr("&Generovať"), this);
    m_save = new QPushButton(tr("&Uložiť správu"), this);
    m_send = new QPushButton(tr("&Odoslať správu"), this);
    m_browserSend = hintButton(tr("Odoslať správu (cez web prehliadač)"), QStringLiteral("www"), this);
    // The portal buttons show only symbols; their tooltips carry the action names.
    m_portal = {hintButton(tr("Opätovne odoslať (cez web prehliadač)"), QStringLiteral("↻"), this),
                hintButton(tr("Výpis o doručení XML správy  (cez web prehliadač)"), QStringLiteral("✓"), this),
                hintButton(tr("Kompletný výpis o doručení správ"), QStringLiteral("≡"), this)};
    for (QWidget *b : {static_cast<QWidget *>(m_generate), static_cast<QWidget *>(m_save),
                       static_cast<QWidget *>(m_send), static_cast<QWidget *>(m_browserSend)})
        buttons->addWidget(b);
    for (QToolButton *b : std::as_const(m_portal))
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    m_lower = new QTabWidget(this);
    m_report = new QTextEdit(m_lower);
    m_report->setReadOnly(true);
    m_message = new QPlainTextEdit(m_lower);
    m_message->setReadOnly(true);
    m_message->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lower->addTab(m_report, tr("Hlásenia"));
    m_lower->addTab(m_message, tr("Správa"));
    // The message tab stays hidden until a generation sets m_gen.messageShown.
    m_lower->setTabVisible(1, false);
    layout->addWidget(m_lower, 1);

    connect(m_generate, &QPushButton::clicked, this, &Txml_f::generate);
    connect(m_save, &QPushButton::clicked, this, &Txml_f::save);
    connect(m_send, &QPushButton::clicked, this, [this] {
        if (onSend)
            onSend(*this);
    });
    connect(m_browserSend, &QToolButton::clicked, this, [this] {
        if (onBrowserSend)
            onBrowserSend(*this);
    });
    for (int i = 0; i < 3; ++i)
        connect(m_portal[i], &QToolButton::clicked, this, [this, i] {
            if (onPortal[i])
                onPortal[i](*this);
        });
    connect(m_period, &QRadioButton::toggled, this, &Txml_f::periodChosen);
    // m_dispatch's toggled fires on both check and uncheck, so this single connection covers
    // switching to either direction.
    connect(m_dispatch, &QRadioButton::toggled, this, &Txml_f::fillSent);
    connect(m_upper, &QTabWidget::currentChanged, this,
            [this](int page) { m_generate->setText(page == 0 ? tr("&Generovať") : tr("Opäť generovať")); });
    // Run once by hand so the initial enabled states and sent list match the defaults set above.
    periodChosen();
    fillSent();
    refreshButtons();
    resize(760, 520);
}

void Txml_f::periodChosen()
{
    const bool on = m_period->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_fromMonth), static_cast<QWidget *>(m_fromYear),
                       static_cast<QWidget *>(m_toMonth), static_cast<QWidget *>(m_toYear)})
        w->setEnabled(on);
}

void Txml_f::fillSent()
{
    m_sentList->clear();
    const Outcome<QList<SentDeclaration>> sent =
        m_gen.sentDeclarations(m_dispatch->isChecked() ? QStringLiteral("O") : QStringLiteral("P"));
    m_sent = ShowFailure(this, tr("Generovanie správ"), sent) ? sent.value() : QList<SentDeclaration>();
    for (const SentDeclaration &d : std::as_const(m_sent))
        m_sentList->addItem(d.text());
    if (!m_sent.isEmpty())
        m_sentList->setCurrentIndex(0);
}

void Txml_f::refreshButtons()
{
    m_save->setEnabled(m_gen.saveEnabled);
    // Send buttons need both the generation's flag and a set callback. Generate is also blocked
    // while a job runs.
    m_send->setEnabled(m_gen.sendEnabled && bool(onSend));
    m_browserSend->setEnabled(m_gen.sendEnabled && bool(onBrowserSend));
    for (int i = 0; i < 3; ++i)
        m_portal[i]->setEnabled(bool(onPortal[i]));
    m_generate->setEnabled(m_gen.generateEnabled && !m_busy);
}

void Txml_f::setLocked(bool locked)
{
    m_busy = locked;
    m_all->setEnabled(!locked);
    m_period->setEnabled(!locked);
    // Override cursors stack, so every lock needs a matching unlock; generate pairs them around
    // the job.
    if (locked)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    refreshButtons();
}

void Txml_f::generate()
{
    const MessagePage page = m_upper->currentIndex() == 0 ? MessagePage::Unsent : MessagePage::Sent;
    const PeriodSelection period{m_period->isChecked(), m_fromMonth->currentIndex(), m_fromYear->text(),
                                 m_toMonth->currentIndex(), m_toYear->text()};
    std::optional<SentDeclaration> sent;
    // A sent declaration is used only when the combo index lies inside m_sent and the entry text
    // is not blank.
    if (const int i = m_sentList->currentIndex();
        i >= 0 && i < m_sent.size() && !m_sentList->currentText().trimmed().isEmpty())
        sent = m_sent[i];
    // Only clears what is visible during the job; the report is replaced after the job in every
    // case.
    if (page == MessagePage::Unsent)
        m_report->clear();
    setLocked(true);
    // The generation runs on a worker thread; its questions come back to this window.
    ThreadPrompter prompter(m_prompter, this);
    ThreadCumulationAsker asker(m_asker, this);
    GenerationRun run(m_gen, prompter, asker);
    DatabaseJob job(m_dm, generationWork(run, page, period, sent));
    job.title = tr("Generovanie správy");
    const JobResult result = JobProgressDialog::run(this, job);
    // Starts as a failure with no problems, so a failed or cancelled job leaves the message text
    // untouched. A job error is shown; a cancel is not.
    Result outcome = Result::failure(Problems{});
    if (result.ok()) {
        m_gen.adoptState(run.result);
        outcome = run.outcome;
    } else if (!result.cancelled()) {
        m_prompter.error(result.firstError());
    }
    setLocked(false);
    // Puts focus on the field the outcome points at, so the user lands on the value to correct.
    switch (focusOf(outcome)) {
    case GenerateField::FromMonth:
        m_fromMonth->setFocus();
        break;
    case GenerateField::FromYear:
        m_fromYear->setFocus();
        break;
    case GenerateField::ToMonth:
        m_toMonth->setFocus();
        break;
    case GenerateField::ToYear:
        m_toYear->setFocus();
        break;
    case GenerateField::SentNumber:
        m_sentList->setFocus();
        break;
    case GenerateField::None:
        break;
    }
    // The report and the message-tab visibility are refreshed even after a failure, from whatever
    // state m_gen holds.
    m_report->setPlainText(m_gen.reportLines.join(QLatin1Char('\n')));
    m_lower->setTabVisible(1, m_gen.messageShown);
    // The message text is replaced only on success, and the report tab is then brought to the
    // front.
    if (outcome.ok()) {
        m_message->setPlainText(m_gen.messageText());
        m_lower->setCurrentIndex(0);
    }
    refreshButtons();
}

void Txml_f::save()
{
    // The dialog opens in the message folder with m_gen.SaveName preset; a name without a suffix
    // gets ".xml".
    QFileDialog dialog(this, tr("Uložiť správu ako"), QDir(startup::messageFolder()).filePath(m_gen.SaveName),
                       tr("XML súbory (*.xml)") + QStringLiteral(";;") + tr("Všetky súbory (*.*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        // Closing the dialog or selecting nothing is reported to m_gen through saveCancelled.
        m_gen.saveCancelled();
        return;
    }
    const QString file = dialog.selectedFiles().constFirst();
    if (m_gen.save(file))
        m_prompter.inform(tr("Správa bola uložená do súboru %1").arg(QDir::toNativeSeparators(file)));
    refreshButtons();
}

// Escape and the window's close button both arrive here. Closing is refused while a job runs or
// when m_gen.mayClose says no.
void Txml_f::reject()
{
    if (!m_busy && m_gen.mayClose())
        QDialog::reject();
}
