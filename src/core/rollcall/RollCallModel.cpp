/*
 * Presents a RollCallList as a two-level tree of groups and their people, with ticks kept by user
 * id in a set apart from the rows. Each index records in its internal id whether it is a group row
 * (0) or which group a person lies under, so parent and personAt work without lookups. showList
 * swaps the list under a model reset and keeps only ticks of people still listed; setTicked and
 * setData change one tick and signal both the row and the count.
 */
#include "core/rollcall/RollCallModel.h"

RollCallModel::RollCallModel(QObject* parent) : QAbstractItemModel(parent) {}

void RollCallModel::showList(const RollCallList& list) {
  beginResetModel();
  m_list = list;
  // Only ticks of user ids still present survive, so accountedFor never counts someone off the
  // list.
  QSet<int> still;
  for (const RollCallGroup& g : m_list.groups)
    for (const RollCallPerson& p : g.people)
      if (m_ticked.contains(p.userId)) still.insert(p.userId);
  m_ticked = std::move(still);
  endResetModel();
  // Sent after the reset, since the listed total may change even when no tick does.
  emit countChanged();
}

bool RollCallModel::setTicked(int userId, bool ticked) {
  const QModelIndex at = indexOf(userId, Name);
  if (!at.isValid()) return false;
  // Setting a tick to what it already is succeeds without a signal.
  if (ticked == m_ticked.contains(userId)) return true;
  if (ticked)
    m_ticked.insert(userId);
  else
    m_ticked.remove(userId);
  // The whole row is reported, though only the Name column has a check state.
  emit dataChanged(at, at.siblingAtColumn(ColumnCount - 1), {Qt::CheckStateRole});
  emit countChanged();
  return true;
}

QString RollCallModel::countText() const {
  //: %n people of the %1 on the roll call are ticked off as accounted for.
  return tr("%n of %1 accounted for", nullptr, accountedFor()).arg(QString::number(listed()));
}

const RollCallPerson* RollCallModel::personAt(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == 0) return nullptr;
  // internalId 0 was turned away above, so subtracting 1 gives the group's position: id 3 is
  // groups[2].
  const auto& people = m_list.groups[index.internalId() - 1].people;
  return &people[index.row()];
}

QModelIndex RollCallModel::indexOf(int userId, int column) const {
  // A linear scan over every person, paid once per tick change.
  for (size_t g = 0; g < m_list.groups.size(); ++g) {
    const auto& people = m_list.groups[g].people;
    for (size_t p = 0; p < people.size(); ++p)
      if (people[p].userId == userId)
        return createIndex(static_cast<int>(p), column, static_cast<quintptr>(g + 1));
  }
  return {};
}

QModelIndex RollCallModel::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) return {};
  if (!parent.isValid()) return createIndex(row, column, quintptr(0));
  // The parent is a group row, so its row is the group's position; adding 1 keeps a person's id
  // apart from a group's 0.
  return createIndex(row, column, static_cast<quintptr>(parent.row() + 1));
}

QModelIndex RollCallModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == 0) return {};
  // Group rows are made in column 0, as index makes top-level rows.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, quintptr(0));
}

int RollCallModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(m_list.groups.size());
  if (parent.internalId() != 0 || parent.column() != 0) return 0;
  return static_cast<int>(m_list.groups[parent.row()].people.size());
}

int RollCallModel::columnCount(const QModelIndex&) const {
  return ColumnCount;
}

QVariant RollCallModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const RollCallPerson* person = personAt(index);
  // No person means a group row, which shows only its name, in the Name column.
  if (!person) {
    if (role != Qt::DisplayRole || index.column() != Name) return {};
    const RollCallGroup& g = m_list.groups[index.row()];
    return g.name;
  }
  switch (role) {
    case Qt::DisplayRole:
      switch (index.column()) {
        case Name:
          return person->name;
        case State:
          return person->state;
        case Since:
          return RollCallSinceText(*person);
        case Mobile:
          return person->mobile;
        case Phone:
          return person->phone;
        default:
          return {};
      }
    case Qt::ToolTipRole:
      // Only the Since cell warns, and only for a status set before the roll call's day or with no
      // known time.
      if (index.column() != Since || !person->olderThanToday) return {};
      return tr("Set before today: the least certain entry on the list.");
    case Qt::CheckStateRole:
      if (index.column() != Name) return {};
      return isTicked(person->userId) ? Qt::Checked : Qt::Unchecked;
    case UserIdRole:
      return person->userId;
    default:
      return {};
  }
}

bool RollCallModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const RollCallPerson* person = personAt(index);
  if (!person || role != Qt::CheckStateRole || index.column() != Name) return false;
  // Any value but Checked, PartiallyChecked included, clears the tick.
  return setTicked(person->userId, value.toInt() == Qt::Checked);
}

Qt::ItemFlags RollCallModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (personAt(index)) {
    f |= Qt::ItemNeverHasChildren;
    if (index.column() == Name) f |= Qt::ItemIsUserCheckable;
  }
  return f;
}

QVariant RollCallModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case Name:
      //: Column title: the person's name.
      return tr("Name");
    case State:
      //: Column title: the person's state.
      return tr("State");
    case Since:
      //: Column title: when the person's state was set.
      return tr("Since");
    case Mobile:
      //: Column title: the mobile phone number.
      return tr("Mobile");
    case Phone:
      //: Column title: the office phone number.
      return tr("Phone");
    default:
      return {};
  }
}
