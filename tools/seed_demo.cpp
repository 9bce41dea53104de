// Makes a demonstration board: a new database from DB.ENC with a few colleagues in
// different states, and points the user's setting at it.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "core/data/DbLocation.h"
#include "core/data/NewDatabaseFile.h"
#include "core/platform/AppError.h"
#include "core/platform/DateTimeText.h"
#include "core/sql/SqlDatabase.h"
#include "core/sql/SqlText.h"

namespace {
// Wraps QuoteText's result in single quotes so a text value can be spliced into the script; every
// text column below goes through it, names such as O'Brien included.
QString q(const QString& s) {
  return QLatin1Char('\'') + QuoteText(s) + QLatin1Char('\'');
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // With a fourth argument "--messages" the local user also has two unread messages and
  // has sent one.
  const bool withMessages = argc == 5 && QByteArray(argv[4]) == "--messages";
  // Exactly three arguments are accepted, or four when the fourth is --messages; any other count,
  // or another fourth word, prints the usage and exits with 2.
  if (argc != 4 && !withMessages) {
    std::fprintf(stderr, "usage: pellora_seed <DB.ENC> <new.QDB> <logon name> [--messages]\n");
    return 2;
  }
  try {
    const QString path = QString::fromLocal8Bit(argv[2]);
    // A file left at the target path is removed first, and a failed removal is ignored; the new
    // database is then made from the DB.ENC named first.
    QFile::remove(path);
    CreateDatabaseFile(QString::fromLocal8Bit(argv[1]), path);

    const QDateTime now = QDateTime::currentDateTime();
    // Minutes until each person is due back; below zero they are overdue.
    struct Person {
      const char *account, *first, *last, *phone, *mobile;
      int state;
      const char* note;
      int minutesBack;
      bool available;
    };
    const Person people[] = {
        {nullptr, "Alex", "Admin", "201", "0770 900 101", 1, "", 0, true},
        {"BCARTER", "Beth", "Carter", "204", "0770 900 204", 3, "Canteen, back soon", -12, true},
        {"DOKAFOR", "Daniel", "Okafor", "211", "0770 900 211", 6, "Budget review, room 2", 55,
         true},
        {"EMULLER", "Eva", "M\u00fcller", "215", "", 2, "", -25, true},
        {"FNAKAMURA", "Fumiko", "Nakamura", "219", "0770 900 219", 7, "Client visit in Leeds", 180,
         false},
        {"GOBRIEN", "Grace", "O'Brien", "222", "0770 900 222", 5, "Writing the quarterly report", 0,
         false},
        {"HSINGH", "Harpreet", "Singh", "230", "0770 900 230", 4, "Back Monday", 3 * 24 * 60, true},
        {"IVASQUEZ", "Ines", "Vasquez", "233", "", 1, "", 0, true},
        {"JLINDQVIST", "Johan", "Lindqvist", "236", "0770 900 236", 6, "Interviews, room 4", -70,
         true},
        {"KADEYEMI", "Kemi", "Adeyemi", "238", "", 2, "", 4, true},
        {"LFERRARI", "Luca", "Ferrari", "241", "0770 900 241", 7, "Supplier meeting", 26 * 60,
         false},
        {"MNOVAK", "Marta", "Nov\u00e1k", "244", "", 1, "", 0, true},
    };
    SqlDatabase db;
    db.setLocation(path);
    QString sql;
    for (const Person& p : people) {
      // The one entry with no account takes the logon name given on the command line and is the
      // only administrator row.
      const QString account =
          p.account ? QString::fromLatin1(p.account) : QString::fromLocal8Bit(argv[3]);
      // OutTime is ten minutes before the earlier of now and the due time. For example, -12 gives
      // OutTime now-22 min and InTime now-12 min, and 55 gives now-10 min and now+55 min. The
      // second arg call fills %10 and %11, since one call takes at most nine strings.
      sql += QStringLiteral(
                 "INSERT INTO Users "
                 "(AccountName,FName,LName,Phone,Mobile,Administrator,Status,Note,OutTime,InTime,"
                 "Available) VALUES(%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11);\n")
                 .arg(q(account), q(QString::fromUtf8(p.first)), q(QString::fromUtf8(p.last)),
                      q(QString::fromLatin1(p.phone)), q(QString::fromLatin1(p.mobile)),
                      p.account ? QStringLiteral("FALSE") : QStringLiteral("TRUE"),
                      QString::number(p.state), q(QString::fromUtf8(p.note)),
                      q(DateTimeText::toSql(now.addSecs(60 * (std::min(0, p.minutesBack) - 10)))))
                 .arg(q(DateTimeText::toSql(now.addSecs(60 * p.minutesBack))),
                      p.available ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
      // last_insert_rowid() is the user row just inserted, so this must follow its Users insert
      // directly to put each person in group 0.
      sql += QStringLiteral(
          "INSERT INTO GroupMembers (GroupID,UserID) VALUES(0,last_insert_rowid());\n");
    }
    sql += QStringLiteral(
        "INSERT INTO Groups (GroupName) VALUES('Sales');\nINSERT INTO Groups (GroupName) "
        "VALUES('Support');\n");
    // The user IDs here rely on the rows being numbered from 1 in the order of people: 1 is the
    // local user, 2 Beth, 3 Daniel and 6 Grace.
    if (withMessages) {
      const QString sent = q(DateTimeText::toSql(now.addSecs(-3600)));
      sql += QStringLiteral(
                 "INSERT INTO Messages (FromUserID,ToUserID,TimeSent,Subject,Message) VALUES"
                 "(2,1,%1,'Budget figures','Hi Alex,\r\nthe figures for March are on the "
                 "share.\r\nBeth'),"
                 "(6,1,%1,'Quarterly report','Could you look over section 3 before Friday?'),"
                 "(1,3,%1,'Room booking','Room 2 is yours from 2 pm.');\n"
                 "UPDATE Users SET NewMessages = TRUE WHERE UserID = 1;\n")
                 .arg(sent);
    }
    // The whole script runs in one call, and the connection is closed before the user's setting is
    // pointed at the new file.
    db.execScript(sql);
    db.close();
    SetDBPath(path);
  } catch (const AppError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
