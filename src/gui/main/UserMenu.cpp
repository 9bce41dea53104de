/*
 * Builds one popup menu of commands about a single staff member. It has a disabled bold title,
 * email and message commands, an optional pair of watch entries, details, membership, a disabled
 * heading over one entry per catalogue state, and Delete for administrators. Each command emits a
 * signal carrying m_userId, which popupFor sets just before the menu opens. BuildAdminMenu must
 * run before popupFor: describe() then fills the title, the heading and the watch entries from the
 * lookup set with setPersonLookup. setStatesBlocked may be called at any time and enables or
 * disables the state entries.
 */
#include "gui/main/UserMenu.h"

#include "core/platform/AppError.h"
#include "core/staff/StateCatalogue.h"
#include "gui/widgets/StateImages.h"

UserMenu::UserMenu(const StateImages& images, QWidget* parent) : QMenu(parent), m_images(images) {
  setObjectName(QStringLiteral("PopupStatus"));
}

void UserMenu::BuildAdminMenu(const StateCatalogue& states, bool administrator) {
  withContext(QStringLiteral("TfrmMain.BuildAdminMenu>"), [&] {
    // Entries out of the menu are not cleared with it.
    delete m_watch;
    delete m_keepWatching;
    clear();
    // The first line names whom the menu acts on, as a context menu's title does.
    m_title = addAction(QString());
    m_title->setObjectName(QStringLiteral("MenuTitle"));
    m_title->setEnabled(false);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    addSeparator();
    const ImageList& pictures = m_images.ToolBarStandard;
    // Adds an entry with the toolbar picture at the given index. It emits the given signal with
    // m_userId as it is when the entry fires, so the user from the latest popupFor is the one
    // passed.
    auto entry = [&](int picture, const QString& caption, void (UserMenu::*signal)(int)) {
      connect(addAction(pictures.icon(picture), caption), &QAction::triggered, this,
              [this, signal] { emit(this->*signal)(m_userId); });
    };
    entry(14, tr("Send &Email to User"), &UserMenu::emailClicked);
    entry(10, tr("Send &Message to User"), &UserMenu::messageClicked);
    // The watch entries are not added here. describe() inserts them before this separator only
    // when the menu opens for a watchable person.
    m_afterWatch = addSeparator();
    m_watch = new QAction(tr("&Notify Me When Back"), this);
    m_watch->setObjectName(QStringLiteral("NotifyMeWhenBack"));
    m_watch->setCheckable(true);
    // The entries' own context: a menu drops every connection of its own to an entry
    // taken out of it.
    connect(m_watch, &QAction::triggered, m_watch,
            [this](bool on) { emit watchClicked(m_userId, on); });
    m_keepWatching = new QAction(tr("&Keep watching"), this);
    m_keepWatching->setObjectName(QStringLiteral("KeepWatching"));
    m_keepWatching->setCheckable(true);
    connect(m_keepWatching, &QAction::triggered, m_keepWatching,
            [this](bool on) { emit keepWatchingClicked(m_userId, on); });
    entry(11, tr("User &Details"), &UserMenu::detailsClicked);
    entry(13, tr("&Group Membership"), &UserMenu::membershipClicked);
    addSeparator();
    m_statesHeading = addAction(QString());
    m_statesHeading->setObjectName(QStringLiteral("StatesHeading"));
    m_statesHeading->setEnabled(false);
    m_stateEntries.clear();
    for (const TState& s : states.states()) {
      QAction* state =
          addAction(pictures.icon(s.IconIndex),
                    QString(s.StateDescription).replace(QLatin1Char('&'), QStringLiteral("&&")));
      // The state ID is stored in the entry's data, and stateClicked passes the entry itself.
      state->setData(s.StateID);
      m_stateEntries.push_back(state);
      connect(state, &QAction::triggered, this,
              [this, state] { emit stateClicked(state, m_userId); });
    }
    addSeparator();
    // The administrator flag counts only at build time, so a change of rights needs another
    // BuildAdminMenu.
    if (administrator) entry(12, tr("Delete &User"), &UserMenu::deleteClicked);
  });
}

void UserMenu::popupFor(int userId, const QPoint& at) {
  // m_userId is set before describe() so that the lookup and any command chosen later refer to
  // this user.
  m_userId = userId;
  describe();
  popup(at);
}

void UserMenu::setStatesBlocked(const QString& reason) {
  // Told whenever the toolbar changes, menu open or not: no lookup of the person here.
  m_statesBlocked = reason;
  for (QAction* state : m_stateEntries) state->setEnabled(reason.isEmpty());
  // The heading is only overwritten while the states are blocked. Once unblocked, describe()
  // writes the normal heading the next time the menu opens.
  if (m_statesHeading && !reason.isEmpty())
    m_statesHeading->setText(QString(reason).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void UserMenu::describe() {
  // Nothing exists before the first BuildAdminMenu. The watch entries are created in the same
  // build, so m_watch below is set as well.
  if (!m_title || !m_statesHeading) return;
  for (QAction* state : m_stateEntries) state->setEnabled(m_statesBlocked.isEmpty());
  // Without a lookup, the default Person has an empty name, which hides the title. It is not
  // watchable, so the watch entries are removed. statesSetOwn is true, so the heading reads "Set
  // my status".
  const Person person = m_person ? m_person(m_userId) : Person{};
  // The contains check stops a second insertion when the menu opens again for a colleague. Both
  // entries go before m_afterWatch, which keeps their order: watch first, then keep watching.
  if (person.watchable && !actions().contains(m_watch)) {
    insertAction(m_afterWatch, m_watch);
    insertAction(m_afterWatch, m_keepWatching);
  } else if (!person.watchable) {
    removeAction(m_watch);
    removeAction(m_keepWatching);
  }
  m_watch->setChecked(person.watched);
  // Keeping a watch after the notice means something only while there is a watch.
  m_keepWatching->setEnabled(person.watched);
  m_keepWatching->setChecked(person.watched && person.keepWatching);
  m_title->setText(QString(person.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
  m_title->setVisible(!person.name.isEmpty());
  // A blocked reason takes the heading's place, whoever the menu is for.
  if (!m_statesBlocked.isEmpty()) {
    m_statesHeading->setText(
        QString(m_statesBlocked).replace(QLatin1Char('&'), QStringLiteral("&&")));
    return;
  }
  m_statesHeading->setText(
      person.statesSetOwn
          ? tr("Set my status")
          : tr("Set the status of %1")
                .arg(QString(person.name).replace(QLatin1Char('&'), QStringLiteral("&&"))));
}
