-- Creation script of a new shared Pellora database. The build enciphers it into DB.ENC.
CREATE TABLE Users (
  UserID INTEGER PRIMARY KEY AUTOINCREMENT,
  AccountName VARCHAR(255) NOT NULL DEFAULT '',
  FName VARCHAR(255) DEFAULT '',
  LName VARCHAR(255) DEFAULT '',
  EmailAddress VARCHAR(255) DEFAULT '',
  Phone VARCHAR(50) DEFAULT '',
  Mobile VARCHAR(50) DEFAULT '',
  FAX VARCHAR(50) DEFAULT '',
  Location TEXT DEFAULT '',
  Administrator BOOLEAN DEFAULT FALSE,
  Sun BOOLEAN DEFAULT FALSE,
  Mon BOOLEAN DEFAULT TRUE,
  Tue BOOLEAN DEFAULT TRUE,
  Wed BOOLEAN DEFAULT TRUE,
  Thu BOOLEAN DEFAULT TRUE,
  Fri BOOLEAN DEFAULT TRUE,
  Sat BOOLEAN DEFAULT FALSE,
  WorkStartTime DATETIME DEFAULT '1899-12-30 08:00:00',
  LunchMin INTEGER DEFAULT 60,
  Status INTEGER DEFAULT 1,
  OutTime DATETIME,
  InTime DATETIME,
  Note TEXT DEFAULT '',
  Available BOOLEAN DEFAULT TRUE,
  DisplayGroup INTEGER DEFAULT 0,
  NewMessages BOOLEAN DEFAULT FALSE
);
CREATE INDEX UsersAccountName ON Users (AccountName);

CREATE TABLE States (
  StateID INTEGER PRIMARY KEY,
  StateDescription VARCHAR(100) NOT NULL DEFAULT '',
  IconIndex INTEGER DEFAULT 0,
  Away BOOLEAN DEFAULT FALSE,
  DefaultMinAway INTEGER DEFAULT 0,
  PromptForTime BOOLEAN DEFAULT FALSE,
  UseLunchTime BOOLEAN DEFAULT FALSE,
  UseStartTime BOOLEAN DEFAULT FALSE,
  Available BOOLEAN DEFAULT TRUE
);

CREATE TABLE StateDelta (
  DeltaID INTEGER PRIMARY KEY AUTOINCREMENT,
  UserID INTEGER NOT NULL,
  StateID INTEGER NOT NULL,
  Note TEXT DEFAULT ''
);

CREATE TABLE Groups (
  GroupID INTEGER PRIMARY KEY AUTOINCREMENT,
  GroupName VARCHAR(100) NOT NULL DEFAULT ''
);

CREATE TABLE GroupMembers (
  GroupID INTEGER NOT NULL,
  UserID INTEGER NOT NULL
);
CREATE INDEX GroupMembersGroupUser ON GroupMembers (GroupID, UserID);
CREATE INDEX GroupMembersUser ON GroupMembers (UserID);

CREATE TABLE Messages (
  MessageID INTEGER PRIMARY KEY AUTOINCREMENT,
  FromUserID INTEGER NOT NULL,
  ToUserID INTEGER NOT NULL,
  TimeSent DATETIME,
  TimeRead DATETIME,
  Subject VARCHAR(255) DEFAULT '',
  Message TEXT DEFAULT ''
);
CREATE INDEX MessagesTo ON Messages (ToUserID);

CREATE TABLE errorlog (
  eventtime DATETIME,
  severity INTEGER,
  class VARCHAR(255),
  message TEXT,
  username VARCHAR(255),
  computername VARCHAR(255)
);

-- StateID, StateDescription, IconIndex, Away, DefaultMinAway, PromptForTime, UseLunchTime, UseStartTime, Available
INSERT INTO States VALUES (1, 'In', 1, FALSE, 0, FALSE, FALSE, FALSE, TRUE);
INSERT INTO States VALUES (2, 'Back in 5', 2, TRUE, 5, FALSE, FALSE, FALSE, TRUE);
INSERT INTO States VALUES (3, 'Lunch', 3, TRUE, 0, TRUE, TRUE, FALSE, TRUE);
INSERT INTO States VALUES (4, 'Home', 4, TRUE, 0, TRUE, FALSE, TRUE, FALSE);
INSERT INTO States VALUES (5, 'DND', 5, FALSE, 0, FALSE, FALSE, FALSE, FALSE);
INSERT INTO States VALUES (6, 'Internal Appointment', 6, TRUE, 60, TRUE, FALSE, FALSE, TRUE);
INSERT INTO States VALUES (7, 'External Appointment', 7, TRUE, 120, TRUE, FALSE, FALSE, FALSE);

-- The states the roll call leaves out, as an administrator chose them; empty: none chosen.
CREATE TABLE RollCallOffSite (StateID INTEGER PRIMARY KEY);

-- Group 0 is the group every account joins on registration.
INSERT INTO Groups (GroupID, GroupName) VALUES (0, 'Everyone');
