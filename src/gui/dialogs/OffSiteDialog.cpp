/*
 * Lists every state of a catalogue as a checkable row, ticks those whose id is in the given set,
 * and afterwards answers the ticked ids. prepare must run before a showing; it clears the list
 * first, so a second call replaces the rows rather than adding to them. chosen reads each row's
 * stored id, not its position, so the answer does not depend on the catalogue's order.
 */
#include "gui/dialogs/OffSiteDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "core/staff/StateCatalogue.h"

namespace {
// Each row keeps its state id under this role; the description is only the text shown.
constexpr int kStateIdRole = Qt::UserRole;
}  // namespace

OffSiteDialog::OffSiteDialog(QWidget* parent) : ModalDialog(parent) {
  setObjectName(QStringLiteral("OffSiteDialog"));
  setWindowTitle(tr("Off-site States"));
  auto* column = new QVBoxLayout(this);
  auto* caption = new QLabel(tr("People in the &ticked states are away from the premises: the "
                                "roll call leaves them out. Every other state is listed, for "
                                "every warden."),
                             this);
  caption->setWordWrap(true);
  m_states = new QListWidget(this);
  m_states->setObjectName(QStringLiteral("OffSiteStates"));
  caption->setBuddy(m_states);
  column->addWidget(caption);
  column->addWidget(m_states, 1);
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  column->addLayout(okCancelRow(ok, cancel));
  // Both handlers are empty, so nothing is stored here; the caller reads chosen() once the dialog
  // is accepted.
  bindOkCancel(
      ok, [] {}, cancel, [] {});
  resize(380, 360);
}

void OffSiteDialog::prepare(const StateCatalogue& states, const std::set<int>& offSite) {
  m_states->clear();
  for (const TState& s : states.states()) {
    auto* item = new QListWidgetItem(s.StateDescription, m_states);
    item->setData(kStateIdRole, s.StateID);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // An id in offSite that matches no state in the catalogue gets no row, so chosen() drops it.
    item->setCheckState(offSite.count(s.StateID) != 0 ? Qt::Checked : Qt::Unchecked);
  }
  // Puts the cursor on the first row; an empty catalogue skips this.
  if (m_states->count() > 0) m_states->setCurrentRow(0);
}

std::set<int> OffSiteDialog::chosen() const {
  std::set<int> ids;
  for (int i = 0; i < m_states->count(); ++i)
    if (m_states->item(i)->checkState() == Qt::Checked)
      ids.insert(m_states->item(i)->data(kStateIdRole).toInt());
  return ids;
}
