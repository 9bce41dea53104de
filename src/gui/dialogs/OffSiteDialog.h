#pragma once

#include <set>

#include "gui/seams/ModalDialog.h"

class QListWidget;
class StateCatalogue;

// An administrator chooses which states mean away from the premises: the roll call leaves
// out the people in them.
class OffSiteDialog : public ModalDialog {
  Q_OBJECT
 public:
  explicit OffSiteDialog(QWidget* parent = nullptr);
  // The next showing: the catalogue's states, those of `offSite` ticked.
  void prepare(const StateCatalogue& states, const std::set<int>& offSite);
  std::set<int> chosen() const;

 private:
  QListWidget* m_states = nullptr;
};
