#pragma once

#include <QToolBar>
#include <array>

class QToolButton;
class StateCatalogue;
struct StateImages;

// The toolbar of states: one button per catalogue entry, up to fourteen, each carrying
// its state id in the "tag" property.
class StatusToolBar : public QToolBar {
  Q_OBJECT
 public:
  static constexpr int kButtons = 14;
  explicit StatusToolBar(QWidget* parent);
  // Shows a button for each of the first fourteen states, in catalogue order.
  void rebuild(const StateCatalogue& states, const StateImages& images);
  QToolButton* button(int index) const { return m_buttons[index]; }
  // Disables the buttons with the reason as their tooltip; an empty reason enables them,
  // each with its state's name as tooltip.
  void setCommandsBlocked(const QString& reason);
  QString blockedBecause() const { return m_blockedBecause; }

 signals:
  // A button was pressed; the sender carries the state in "tag".
  void stateClicked(QObject* sender);
  // The buttons shown, their captions or whether they are enabled changed.
  void buttonsChanged();

 private:
  std::array<QToolButton*, kButtons> m_buttons{};
  std::array<QAction*, kButtons> m_buttonActions{};  // show and hide the buttons
  QString m_blockedBecause;
};
