#pragma once

#include <QFrame>

class QLabel;
class QPixmap;

// The local user above the board: their state's picture in its frame, their name and
// their status.
class LocalUserPanel : public QFrame {
  Q_OBJECT
 public:
  explicit LocalUserPanel(QWidget* parent);
  void showUser(const QString& name, const QString& status, const QPixmap& picture, int imageIndex);
  QString searchText() const;
  // Puts the cursor in the search box with its text selected, to type over it.
  void focusSearch();

 signals:
  // "Find" pressed, or Enter typed in the search box.
  void findRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static constexpr int kRecentSearches = 10;
  void rememberSearch();
  class QPushButton* m_find = nullptr;
  QLabel* m_picture = nullptr;
  QLabel* m_name = nullptr;
  QLabel* m_status = nullptr;
  class QComboBox* m_search = nullptr;
};
