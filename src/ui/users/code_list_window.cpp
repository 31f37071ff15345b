/*
 * Shows one code list in a ListDialog chosen by tag, whose definition gives the columns, the title
 * suffix, the help topic, an optional period bar and whether the superuser right is required. The
 * tag also chooses the edit window in openEditWindow, and the extra button opens either the user
 * and unit assignments or the exchange rate download. Each action remembers the current key, runs
 * a modal window and reloads to that key. For the user and unit lists it then refreshes the login
 * through the host.
 */
#include "users/code_list_window.h"

#include "app/data_module.h"
#include "app/help_key.h"
#include "app/sqlvalue.h"
#include "app/widget_prompter.h"
#include "codelists/local_tariff_window.h"
#include "codelists/template_window.h"
#include "rates/rate_windows.h"
#include "users/assignment_window.h"
#include "users/date_field.h"
#include "users/list_widgets.h"
#include "users/unit_window.h"
#include "users/user_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

Tciselnik_f::Tciselnik_f(Tdm &dm, ListHost host, int tag, QWidget *parent)
    : ListDialog(dm, std::move(host), TSort::CodeListWindow, tag, CodeListDefinition(tag).columns, true, parent),
      m_def(CodeListDefinition(tag))
{
    setObjectName(QStringLiteral("Tciselnik_f"));
    setWindowTitle(tr("Číselníky") + m_def.titleSuffix);
    if (m_def.helpTopic)
        InstallHelpKey(this, m_def.helpTopic);
    resize(900, 520);

    // The period bar defaults to the current month, from the 1st to its last day; in a leap-year
    // February that is the 29th.
    if (m_def.periodBar) {
        auto *period = new QHBoxLayout;
        m_periodFrom = new DateField(this);
        m_periodTo = new DateField(this);
        const QDate today = m_dm.today();
        m_periodFrom->setDate(QDate(today.year(), today.month(), 1));
        m_periodTo->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
        auto *fromLabel = new QLabel(tr("O&bdobie od:"), this);
        fromLabel->setBuddy(m_periodFrom);
        auto *toLabel = new QLabel(tr("Obdobie &do:"), this);
        toLabel->setBuddy(m_periodTo);
        period->addWidget(fromLabel);
        period->addWidget(m_periodFrom);
        period->addWidget(toLabel);
        period->addWidget(m_periodTo);
        period->addStretch();
        m_layout->addLayout(period);
        // Each finished edit of either date reloads the list with the new period and keeps the
        // current row.
        for (DateField *f : {m_periodFrom, m_periodTo})
            connect(f, &QLineEdit::editingFinished, this, [this] { reload(currentKey()); });
    }
    m_model->setColumns(m_def.columns);
    addGrid();

    auto *buttons = new QHBoxLayout;
    // The user and unit tags are tested first, and every tag from ListRates upward counts as a
    // rate list.
    if (m_tag == ListUsers)
        m_extra = new QPushButton(tr("Priradenie spravodajských jednotiek používateľom"), this);
    else if (m_tag == ListUnits)
        m_extra = new QPushButton(tr("Priradenie používateľov spravodajským jednotkám"), this);
    else if (m_tag >= ListRates)
        m_extra = new QPushButton(tr("Aktualizovať kurzový lístok"), this);
    if (m_extra) {
        buttons->addWidget(m_extra);
        connect(m_extra, &QPushButton::clicked, this, &Tciselnik_f::extra);
    }
    buttons->addStretch();
    m_add = new QPushButton(tr("P&ridať"), this);
    m_edit = new QPushButton(tr("&Opraviť"), this);
    m_delete = new QPushButton(tr("Z&mazať"), this);
    auto *close = new QPushButton(tr("&Zatvoriť"), this);
    for (QPushButton *b : {m_add, m_edit, m_delete, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    m_layout->addLayout(buttons);

    // Double-click or Enter on a row opens it for editing, as "Opraviť" does.
    connect(m_grid, &QTableView::activated, this, [this] {
        // Following the button's state means that activation does nothing while no row is current.
        if (m_edit->isEnabled())
            edit();
    });
    connect(m_add, &QPushButton::clicked, this, &Tciselnik_f::add);
    connect(m_edit, &QPushButton::clicked, this, &Tciselnik_f::edit);
    connect(m_delete, &QPushButton::clicked, this, &Tciselnik_f::remove);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The assignment of users and units is that of the current row; the rate download is not.
    if (m_tag == ListUsers || m_tag == ListUnits)
        EnableWithCurrentRow(m_grid, {m_edit, m_delete, m_extra});
    else
        EnableWithCurrentRow(m_grid, {m_edit, m_delete});
    start();
}

ListQuery Tciselnik_f::listQuery(const ListOptions &base) const
{
    ListOptions options = base;
    // The period enters the query only when this list has a period bar.
    if (m_periodFrom) {
        options.periodFrom = m_periodFrom->date();
        options.periodTo = m_periodTo->date();
    }
    return CodeListQuery(m_dm.db(), m_def, options, m_dm.ident, m_dm.today());
}

void Tciselnik_f::openEditWindow(bool editing)
{
    const int row = currentRow();
    // A new entry, or editing with no current row, passes an empty record.
    const QSqlRecord record = editing && row >= 0 ? m_model->rowRecord(row) : QSqlRecord();
    if (m_tag == ListUsers) {
        Tuzivatel_f window(m_dm, editing ? UserRecord::fromRecord(record) : UserRecord(), editing, this);
        window.exec();
    } else if (m_tag == ListUnits) {
        Tsubjekt_f window(m_dm, editing ? UnitRecord::fromRecord(record) : UnitRecord(), editing, this);
        window.exec();
    } else if (m_tag == ListLocalTariff) {
        Tlcs_f window(m_dm, editing ? LocalTariffRecord::fromRecord(record) : LocalTariffRecord(), editing, this);
        window.exec();
    } else if (m_tag == ListTemplates) {
        Tlpolozka_f window(m_dm, editing ? ItemTemplate::fromRecord(record) : ItemTemplate(), editing,
                           m_dm.today().year(), this);
        window.exec();
    } else if (m_tag >= ListRates) {
        // Rate lists pass the raw record to the rate window, which is chosen by tag.
        OpenRateEditWindow(m_dm, m_tag, record, editing, this);
    }
}

void Tciselnik_f::refreshLogin()
{
    // Runs only for the user and unit lists and only when the host supplies the callback, passing
    // the logged-in user's id.
    if ((m_tag == ListUsers || m_tag == ListUnits) && m_host.refreshLogin)
        m_host.refreshLogin(m_dm.ident.iduzivatel);
}

void Tciselnik_f::add()
{
    // The right is asked for only when the definition requires the superuser.
    if (m_def.requiresSuperuser && !m_host.checkRight({1}))
        return;
    const QVariant key = currentKey();
    openEditWindow(false);
    reload(key);
    refreshLogin();
}

void Tciselnik_f::edit()
{
    // Without a current row the edit returns before the right is asked for.
    if (currentRow() < 0 || (m_def.requiresSuperuser && !m_host.checkRight({1})))
        return;
    const QVariant key = currentKey();
    openEditWindow(true);
    reload(key);
    refreshLogin();
}

void Tciselnik_f::remove()
{
    const int row = currentRow();
    if (row < 0 || (m_def.requiresSuperuser && !m_host.checkRight({1})))
        return;
    const QVariant key = currentKey();
    WidgetPrompter prompter(this);
    // The whole row record goes to DeleteCodeListRow, which is selected by tag.
    DeleteCodeListRow(m_dm, prompter, m_tag, m_model->rowRecord(row));
    reload(key);
    refreshLogin();
}

void Tciselnik_f::extra()
{
    // The rate download needs no current row, which matches the button being enabled for rate
    // lists without one.
    if (m_tag >= ListRates) {
        if (m_def.requiresSuperuser && !m_host.checkRight({1}))
            return;
        const QVariant key = currentKey();
        OpenRateDownloadWindow(m_dm, m_tag, this);
        reload(key);
        return;
    }
    const int row = currentRow();
    // The assignments always require the right, whatever requiresSuperuser says, and they need a
    // current row.
    if (row < 0 || !m_host.checkRight({1}))
        return;
    const QSqlRecord record = m_model->rowRecord(row);
    const QVariant key = currentKey();
    // From the user list the assignment shows the units of the chosen user; from the unit list it
    // shows the users of the chosen unit.
    const int tag = m_tag == ListUsers ? AssignUnitsToUser : AssignUsersToUnit;
    // The name in the heading comes from celemeno for users and from nazov for units, and the
    // master id comes from the definition's key field.
    const QString name =
        record.value(m_tag == ListUsers ? QStringLiteral("celemeno") : QStringLiteral("nazov")).toString();
    Tpriradenie_f window(m_dm, m_host, tag, record.value(m_def.keyField).toInt(), name, this);
    window.exec();
    reload(key);
    refreshLogin();
}
