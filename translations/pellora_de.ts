<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Autostart</name>
    <message>
        <source>%1 could not be removed.</source>
        <translation>%1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The folder of %1 could not be made.</source>
        <translation>Der Ordner für %1 konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Office presence board: who is in, who is out</source>
        <extracomment>The comment of the autostart entry, shown by the desktop&apos;s session settings.</extracomment>
        <translation>Anwesenheitstafel fürs Büro: wer da ist, wer nicht</translation>
    </message>
</context>
<context>
    <name>BackTime</name>
    <message numerus="yes">
        <source>%n min</source>
        <extracomment>How long past the due-back time: so many minutes.</extracomment>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n h</source>
        <extracomment>How long past the due-back time: so many hours.</extracomment>
        <translation>
            <numerusform>%n Std.</numerusform>
            <numerusform>%n Std.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 h %n min</source>
        <extracomment>How long past the due-back time: %1 hours and %n minutes.</extracomment>
        <translation>
            <numerusform>%1 Std. %n Min.</numerusform>
            <numerusform>%1 Std. %n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n d</source>
        <extracomment>How long past the due-back time: so many days.</extracomment>
        <translation>
            <numerusform>%n Tag</numerusform>
            <numerusform>%n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>overdue %1</source>
        <extracomment>In the Back column: %1 says how long past the due-back time, e.g. &quot;25 min&quot;.</extracomment>
        <translation>überfällig %1</translation>
    </message>
</context>
<context>
    <name>BackWatch</name>
    <message>
        <source>%1 %2 is already in: %3 (%4)</source>
        <extracomment>%1 %2 are the first and last name, %3 the state, %4 the time it was set.</extracomment>
        <translation>%1 %2 ist bereits anwesend: %3 (%4)</translation>
    </message>
    <message>
        <source>%1 %2 is back: %3 (%4)</source>
        <extracomment>%1 %2 are the first and last name, %3 the state, %4 the time it was set.</extracomment>
        <translation>%1 %2 ist zurück: %3 (%4)</translation>
    </message>
</context>
<context>
    <name>BackgroundReader</name>
    <message>
        <source>The connection to %1 was lost.</source>
        <extracomment>%1 names the database, as &quot;the PostgreSQL server host:5432/office&quot;.</extracomment>
        <translation>Die Verbindung wurde unterbrochen (%1).</translation>
    </message>
</context>
<context>
    <name>BoardMenuBar</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>Database &amp;Location</source>
        <translation>&amp;Datenbank-Speicherort</translation>
    </message>
    <message>
        <source>&amp;Import Data</source>
        <translation>Daten &amp;importieren</translation>
    </message>
    <message>
        <source>Create &amp;new database</source>
        <translation>&amp;Neue Datenbank anlegen</translation>
    </message>
    <message>
        <source>Exception</source>
        <extracomment>A hidden command that raises a test failure</extracomment>
        <translation>Ausnahme</translation>
    </message>
    <message>
        <source>Create &amp;Configuration File</source>
        <translation>&amp;Konfigurationsdatei erstellen</translation>
    </message>
    <message>
        <source>&amp;Start Pellora when I log in</source>
        <translation>Pellora beim &amp;Anmelden starten</translation>
    </message>
    <message>
        <source>Roll C&amp;all</source>
        <translation>Anwesenheits&amp;liste</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Find User</source>
        <translation>Benutzer &amp;suchen</translation>
    </message>
    <message>
        <source>&amp;Messages</source>
        <translation>&amp;Nachrichten</translation>
    </message>
    <message>
        <source>&amp;Write Message</source>
        <translation>Nachricht &amp;schreiben</translation>
    </message>
    <message>
        <source>&amp;Manage Messages</source>
        <translation>Nachrichten &amp;verwalten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Quarrow Software &amp;Website</source>
        <translation>&amp;Website von Quarrow Software</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Support</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
</context>
<context>
    <name>BoardModel</name>
    <message>
        <source>back %1</source>
        <extracomment>Read out to a screen reader: due back at a time; %1 is the time, a weekday or a date</extracomment>
        <translation>zurück %1</translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Column title: the person&apos;s name.</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Status</source>
        <extracomment>Column title: the person&apos;s state.</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Note</source>
        <extracomment>Column title: the note the person left with their state.</extracomment>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Phone/Ext</source>
        <extracomment>Column title: the office phone or extension.</extracomment>
        <translation>Telefon/Durchwahl</translation>
    </message>
    <message>
        <source>Mobile</source>
        <extracomment>Column title: the mobile phone number.</extracomment>
        <translation>Mobil</translation>
    </message>
    <message>
        <source>Back</source>
        <extracomment>Column title: when the person is due back.</extracomment>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Not available for contact: please leave a message rather than call, unless it is urgent.</source>
        <translation>Nicht erreichbar: Bitte hinterlassen Sie eine Nachricht, statt anzurufen, außer in dringenden Fällen.</translation>
    </message>
    <message>
        <source>Due back: %1 (%2)</source>
        <extracomment>%1 is the date and time, %2 how long ago it passed, as &quot;overdue 25 min&quot;.</extracomment>
        <translation>Zurück um: %1 (%2)</translation>
    </message>
    <message>
        <source>Due back: %1</source>
        <translation>Zurück um: %1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>Notiz: %1</translation>
    </message>
    <message>
        <source>Watched: you will be notified when they are back.</source>
        <translation>Beobachtet: Sie werden benachrichtigt, wenn die Person zurück ist.</translation>
    </message>
    <message>
        <source>Phone/Ext: %1</source>
        <translation>Telefon/Durchwahl: %1</translation>
    </message>
    <message>
        <source>Mobile: %1</source>
        <translation>Mobil: %1</translation>
    </message>
</context>
<context>
    <name>BoardRefresher</name>
    <message>
        <source>Unknown</source>
        <extracomment>The local user&apos;s status when it cannot be read</extracomment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>%1 (waiting to be sent)</source>
        <extracomment>%1 is the name of a status</extracomment>
        <translation>%1 (Senden ausstehend)</translation>
    </message>
    <message>
        <source>Not registered: ask whoever keeps the shared folder for write access, then View &gt; Refresh</source>
        <translation>Nicht registriert: Bitten Sie die für den gemeinsamen Ordner zuständige Person um Schreibzugriff, dann Ansicht &gt; Aktualisieren</translation>
    </message>
    <message>
        <source>Not registered: View &gt; Refresh registers you</source>
        <translation>Nicht registriert: Ansicht &gt; Aktualisieren registriert Sie</translation>
    </message>
    <message>
        <source>Your status: %1</source>
        <translation>Ihr Status: %1</translation>
    </message>
</context>
<context>
    <name>BoardStatusBar</name>
    <message>
        <source>Group: %1</source>
        <translation>Gruppe: %1</translation>
    </message>
    <message>
        <source>Out of date since %1</source>
        <translation>Nicht aktuell seit %1</translation>
    </message>
    <message>
        <source>%1: %2 cannot be reached</source>
        <extracomment>%1 says since when the board is out of date, %2 names the database</extracomment>
        <translation>%1: %2 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>Status change not sent yet: the database cannot be reached</source>
        <translation>Statusänderung noch nicht gesendet: Die Datenbank ist nicht erreichbar</translation>
    </message>
    <message>
        <source>ADMIN</source>
        <extracomment>The local user&apos;s rights, in the status bar</extracomment>
        <translation>ADMIN</translation>
    </message>
    <message>
        <source>USER</source>
        <extracomment>The local user&apos;s rights, in the status bar</extracomment>
        <translation>BENUTZER</translation>
    </message>
    <message>
        <source>Status : %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Last Update : %1</source>
        <translation>Letzte Aktualisierung: %1</translation>
    </message>
    <message numerus="yes">
        <source>Count : %n</source>
        <extracomment>The count of lines on the board</extracomment>
        <translation>
            <numerusform>Anzahl: %n</numerusform>
            <numerusform>Anzahl: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1
This board shows %2.</source>
        <translation>%1
Diese Tafel zeigt %2.</translation>
    </message>
</context>
<context>
    <name>BoardWindow</name>
    <message>
        <source>Quarrow Software - Pellora : </source>
        <translation>Quarrow Software - Pellora: </translation>
    </message>
    <message>
        <source>Pellora  : %1</source>
        <translation>Pellora: %1</translation>
    </message>
    <message>
        <source>Staff</source>
        <translation>Mitarbeiter</translation>
    </message>
</context>
<context>
    <name>BoundedLogView</name>
    <message numerus="yes">
        <source>... %n lines of the log are not shown ...</source>
        <translation>
            <numerusform>... %n Zeile des Protokolls wird nicht angezeigt ...</numerusform>
            <numerusform>... %n Zeilen des Protokolls werden nicht angezeigt ...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ColumnValue</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value for field &apos;%2&apos; of table &apos;%3&apos;</source>
        <extracomment>%1 is the value, %2 the column, %3 the table.</extracomment>
        <translation>&apos;%1&apos; ist kein gültiger Ganzzahlwert für das Feld &apos;%2&apos; der Tabelle &apos;%3&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value for field &apos;%2&apos; of table &apos;%3&apos;</source>
        <extracomment>%1 is the value, %2 the column, %3 the table.</extracomment>
        <translation>&apos;%1&apos; ist kein gültiger Gleitkommawert für das Feld &apos;%2&apos; der Tabelle &apos;%3&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid boolean value for field &apos;%2&apos; of table &apos;%3&apos;</source>
        <extracomment>%1 is the value, %2 the column, %3 the table.</extracomment>
        <translation>&apos;%1&apos; ist kein gültiger Wahrheitswert für das Feld &apos;%2&apos; der Tabelle &apos;%3&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid date and time value for field &apos;%2&apos; of table &apos;%3&apos;</source>
        <extracomment>%1 is the value, %2 the column, %3 the table.</extracomment>
        <translation>&apos;%1&apos; ist kein gültiger Datums- und Zeitwert für das Feld &apos;%2&apos; der Tabelle &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>Die Programmversion anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Offer the administrator&apos;s tools: File &gt; Settings &gt; Import Data.</source>
        <translation>Die Werkzeuge für Administratoren anbieten: Datei &gt; Einstellungen &gt; Daten importieren.</translation>
    </message>
    <message>
        <source>Copy the shared database file FILE into the empty PostgreSQL database at URI (postgresql://...), check the row counts and exit. Usage: --copy-database FILE URI</source>
        <translation>Die gemeinsame Datenbankdatei DATEI in die leere PostgreSQL-Datenbank unter URI (postgresql://...) kopieren, die Zeilenzahlen prüfen und beenden. Aufruf: --copy-database DATEI URI</translation>
    </message>
    <message>
        <source>FILE</source>
        <extracomment>The value of --copy-database in --help; the same word as in its description and the usage lines.</extracomment>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>Show a read-only board on the whole screen, for a wall: it needs no registration and writes nothing. Escape twice leaves.</source>
        <translation>Eine schreibgeschützte Tafel bildschirmfüllend für die Wand anzeigen: Sie erfordert keine Registrierung und schreibt nichts. Zweimal Esc beendet sie.</translation>
    </message>
    <message>
        <source>With --wallboard: show the group NAME instead of everyone.</source>
        <translation>Mit --wallboard: Nur die Gruppe NAME statt aller anzeigen.</translation>
    </message>
    <message>
        <source>NAME</source>
        <extracomment>The value of --group in --help; the same word as in its description.</extracomment>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Set your own status to STATE (its name, as on the board) without a window, and exit.</source>
        <translation>Den eigenen Status ohne Fenster auf STATUS setzen (dessen Name wie auf der Tafel) und beenden.</translation>
    </message>
    <message>
        <source>STATE</source>
        <extracomment>The value of --status in --help; the same word as in its description and the usage lines.</extracomment>
        <translation>STATUS</translation>
    </message>
    <message>
        <source>With --status: the note to show.</source>
        <translation>Mit --status: Die anzuzeigende Notiz.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <extracomment>The value of --note in --help; the same word as in the usage lines.</extracomment>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>With --status: when you are back today, as HH:MM.</source>
        <translation>Mit --status: Wann Sie heute zurück sind, als HH:MM.</translation>
    </message>
    <message>
        <source>HH:MM</source>
        <extracomment>The value of --back in --help: a time of day; the same as in its description and the usage lines.</extracomment>
        <translation>HH:MM</translation>
    </message>
    <message>
        <source>Pellora, the office presence board: who is in, who is out and when they are back.</source>
        <translation>Pellora, die Anwesenheitstafel fürs Büro: Wer ist da, wer ist weg und wann ist wer zurück.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>The option --group goes with --wallboard.</source>
        <translation>Die Option --group gehört zu --wallboard.</translation>
    </message>
    <message>
        <source>The options --note and --back go with --status.</source>
        <translation>Die Optionen --note und --back gehören zu --status.</translation>
    </message>
    <message>
        <source>Usage: pellora [options]
       pellora --status STATE [--note TEXT] [--back HH:MM]
       pellora --wallboard [--group NAME]
       pellora --copy-database FILE URI

URI: the server&apos;s database for the copy, postgresql://server:5432/database
</source>
        <extracomment>The option names and &quot;pellora&quot; stay; the continuation lines are aligned under the first.</extracomment>
        <translation>Aufruf: pellora [Optionen]
        pellora --status STATUS [--note TEXT] [--back HH:MM]
        pellora --wallboard [--group NAME]
        pellora --copy-database DATEI URI

URI: die Datenbank auf dem Server für die Kopie, postgresql://server:5432/database
</translation>
    </message>
</context>
<context>
    <name>ConnectionLimits</name>
    <message>
        <source>%1 (a statement on the database file %2 ran too long and was stopped; the file may have been changed by hand)</source>
        <extracomment>%1 is the engine&apos;s own message, %2 the file.</extracomment>
        <translation>%1 (eine Anweisung an die Datenbankdatei %2 lief zu lange und wurde abgebrochen; die Datei wurde möglicherweise von Hand geändert)</translation>
    </message>
    <message numerus="yes">
        <source>%1 (the database file %2 takes no value over %n bytes)</source>
        <extracomment>%1 is the engine&apos;s own message, %2 the file.</extracomment>
        <translation>
            <numerusform>%1 (die Datenbankdatei %2 nimmt keinen Wert über %n Byte an)</numerusform>
            <numerusform>%1 (die Datenbankdatei %2 nimmt keinen Wert über %n Bytes an)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CopyDatabaseCommand</name>
    <message>
        <source>usage: pellora --copy-database FILE postgresql://...</source>
        <translation>Aufruf: pellora --copy-database DATEI postgresql://...</translation>
    </message>
    <message>
        <source>Copied %1 into the PostgreSQL database:</source>
        <translation>%1 wurde in die PostgreSQL-Datenbank kopiert:</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n rows</source>
        <translation>
            <numerusform>%1: %n Zeile</numerusform>
            <numerusform>%1: %n Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>Row counts checked.</source>
        <translation>Zeilenanzahlen geprüft.</translation>
    </message>
    <message>
        <source>The file is marked as moved to %1: a client that opens it says so, offers to switch, and writes it no more.</source>
        <translation>Die Datei ist als nach %1 umgezogen markiert: Ein Client, der sie öffnet, meldet dies, bietet den Wechsel an und schreibt nicht mehr in sie.</translation>
    </message>
    <message>
        <source>Its write permission could not be taken away: clients of an earlier version may still write it. Make it read-only by hand.</source>
        <translation>Der Datei konnte das Schreibrecht nicht entzogen werden: Clients einer früheren Version könnten sie weiterhin beschreiben. Setzen Sie sie von Hand auf schreibgeschützt.</translation>
    </message>
    <message>
        <source>The copy is complete, but the file could not be marked as moved: %1
Make it read-only by hand, so that nobody goes on using it.</source>
        <translation>Die Kopie ist vollständig, aber die Datei konnte nicht als umgezogen markiert werden: %1
Setzen Sie sie von Hand auf schreibgeschützt, damit niemand sie weiter verwendet.</translation>
    </message>
    <message>
        <source>The copy failed and nothing was written: %1</source>
        <translation>Das Kopieren ist fehlgeschlagen, es wurde nichts geschrieben: %1</translation>
    </message>
</context>
<context>
    <name>CsvImport</name>
    <message numerus="yes">
        <source>... (%n more characters)</source>
        <translation>
            <numerusform>... (%n weiteres Zeichen)</numerusform>
            <numerusform>... (%n weitere Zeichen)</numerusform>
        </translation>
    </message>
    <message>
        <source>No row was stored.</source>
        <translation>Es wurde keine Zeile gespeichert.</translation>
    </message>
    <message>
        <source>Row %1 was stored.</source>
        <translation>Zeile %1 wurde gespeichert.</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>A range of line numbers, as &quot;4 to 9&quot;.</extracomment>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Rows %1 were stored.</source>
        <extracomment>%1 lists line numbers and ranges, as &quot;1, 4 to 9, 12&quot;.</extracomment>
        <translation>Zeilen %1 wurden gespeichert.</translation>
    </message>
    <message>
        <source>Import file : %1</source>
        <translation>Importdatei: %1</translation>
    </message>
    <message>
        <source>Table name : %1</source>
        <translation>Tabellenname: %1</translation>
    </message>
    <message>
        <source>FAIL : %1</source>
        <translation>FEHLER: %1</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <extracomment>%2 is the reason, as &quot;It is a folder.&quot; or the system&apos;s own.</extracomment>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>It is a folder.</source>
        <translation>Es handelt sich um einen Ordner.</translation>
    </message>
    <message>
        <source>There is no table named &quot;%1&quot;.</source>
        <translation>Es gibt keine Tabelle namens „%1“.</translation>
    </message>
    <message>
        <source>Table Empty</source>
        <extracomment>The table was emptied before the import.</extracomment>
        <translation>Tabelle geleert</translation>
    </message>
    <message numerus="yes">
        <source>%n : lines to parse</source>
        <translation>
            <numerusform>%n: Zeile zu verarbeiten</numerusform>
            <numerusform>%n: Zeilen zu verarbeiten</numerusform>
        </translation>
    </message>
    <message>
        <source>Record : %1   Field : %2  FieldData = %3</source>
        <extracomment>%1 is the line&apos;s number, %2 the value&apos;s place in it, %3 the value.</extracomment>
        <translation>Datensatz: %1   Feld: %2  Felddaten = %3</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message numerus="yes">
        <source>Field Update FAIL : Field index out of range. The table has %n columns; the value past them is skipped.</source>
        <translation>
            <numerusform>Feldaktualisierung FEHLER: Feldindex außerhalb des gültigen Bereichs. Die Tabelle hat %n Spalte; der überzählige Wert wird übersprungen.</numerusform>
            <numerusform>Feldaktualisierung FEHLER: Feldindex außerhalb des gültigen Bereichs. Die Tabelle hat %n Spalten; der überzählige Wert wird übersprungen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Field Update FAIL : Field index out of range. The table has %1 columns; the %n values past them are skipped.</source>
        <extracomment>%1 is the table&apos;s number of columns, %n the number of values skipped.</extracomment>
        <translation>
            <numerusform>Feldaktualisierung FEHLER: Feldindex außerhalb des gültigen Bereichs. Die Tabelle hat %1 Spalten; %n überzähliger Wert wird übersprungen.</numerusform>
            <numerusform>Feldaktualisierung FEHLER: Feldindex außerhalb des gültigen Bereichs. Die Tabelle hat %1 Spalten; %n überzählige Werte werden übersprungen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Field Update FAIL : %1</source>
        <translation>Feldaktualisierung FEHLER: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n : rows posted to database.  Success</source>
        <translation>
            <numerusform>%n: Zeile in die Datenbank geschrieben. Erfolg</numerusform>
            <numerusform>%n: Zeilen in die Datenbank geschrieben. Erfolg</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CsvLineReader</name>
    <message>
        <source>Cannot read the file. %1</source>
        <translation>Die Datei kann nicht gelesen werden. %1</translation>
    </message>
</context>
<context>
    <name>DatabaseCopy</name>
    <message>
        <source>The database file %1 was not found.</source>
        <translation>Die Datenbankdatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The target %1 is no postgresql:// URI.</source>
        <translation>Das Ziel %1 ist keine postgresql://-URI.</translation>
    </message>
    <message>
        <source>The file %1 is not a Pellora database of this version (%2).</source>
        <extracomment>%2 says what is missing, as &quot;tables missing: Groups&quot; or &quot;no Pellora tables&quot;.</extracomment>
        <translation>Die Datei %1 ist keine Pellora-Datenbank dieser Version (%2).</translation>
    </message>
    <message>
        <source>no Pellora tables</source>
        <translation>keine Pellora-Tabellen</translation>
    </message>
    <message>
        <source>The database on %1 already holds Pellora tables; nothing was copied.</source>
        <extracomment>%1 names the server, as &quot;the PostgreSQL server host:5432/office&quot;.</extracomment>
        <translation>Die Datenbank auf %1 enthält bereits Pellora-Tabellen; es wurde nichts kopiert.</translation>
    </message>
    <message numerus="yes">
        <source>The copy of %1 holds %n rows where the file holds %2; nothing was copied.</source>
        <extracomment>%1 is the table, %n the rows the server&apos;s copy holds, %2 the rows of the file&apos;s.</extracomment>
        <translation>
            <numerusform>Die Kopie der Tabelle %1 enthält %n Zeile, die Datei aber %2; es wurde nichts kopiert.</numerusform>
            <numerusform>Die Kopie der Tabelle %1 enthält %n Zeilen, die Datei aber %2; es wurde nichts kopiert.</numerusform>
        </translation>
    </message>
    <message>
        <source>The file %1 was moved to %2 already; it is not copied again.</source>
        <extracomment>%1 is the file, %2 where the office moved it to.</extracomment>
        <translation>Die Datei %1 wurde bereits nach %2 umgezogen; sie wird nicht noch einmal kopiert.</translation>
    </message>
</context>
<context>
    <name>DatabaseLocationDialog</name>
    <message>
        <source>Database File?</source>
        <translation>Datenbankdatei?</translation>
    </message>
    <message>
        <source>Please enter the &amp;location of the database file.
A PostgreSQL server is entered as its address: %1</source>
        <extracomment>%1 is an example address, kept as it is.</extracomment>
        <translation>Bitte geben Sie den &amp;Speicherort der Datenbankdatei ein.
Ein PostgreSQL-Server wird mit seiner Adresse angegeben: %1</translation>
    </message>
    <message>
        <source>&amp;Browse</source>
        <translation>&amp;Durchsuchen</translation>
    </message>
    <message>
        <source>Quarrow Software DB (*.QDB)</source>
        <extracomment>File type filter: the pattern in brackets stays as it is.</extracomment>
        <translation>Datenbank von Quarrow Software (*.QDB)</translation>
    </message>
</context>
<context>
    <name>DatabaseSchema</name>
    <message>
        <source>tables missing: %1</source>
        <translation>fehlende Tabellen: %1</translation>
    </message>
    <message>
        <source>columns missing: %1</source>
        <translation>fehlende Spalten: %1</translation>
    </message>
    <message>
        <source>The database on %1 holds no Pellora tables. Nothing was written to it.</source>
        <extracomment>%1 names the database, as &quot;the PostgreSQL server host:5432/office&quot;.</extracomment>
        <translation>Die Datenbank auf %1 enthält keine Pellora-Tabellen. Es wurde nichts in sie geschrieben.</translation>
    </message>
    <message>
        <source>The database on %1 is not a Pellora database of this version (%2). Nothing was written to it.</source>
        <extracomment>%1 names the database, %2 says what is missing, as &quot;tables missing: Groups&quot;.</extracomment>
        <translation>Die Datenbank auf %1 ist keine Pellora-Datenbank dieser Version (%2). Es wurde nichts in sie geschrieben.</translation>
    </message>
    <message>
        <source>The database on %1 already holds Pellora tables; it was left as it is.</source>
        <translation>Die Datenbank auf %1 enthält bereits Pellora-Tabellen; sie wurde unverändert gelassen.</translation>
    </message>
    <message>
        <source>it makes no tables</source>
        <translation>sie legt keine Tabellen an</translation>
    </message>
    <message>
        <source>the group every account joins</source>
        <translation>die Gruppe, der jedes Konto beitritt</translation>
    </message>
    <message>
        <source>the states</source>
        <translation>die Status</translation>
    </message>
    <message>
        <source>rows missing: %1</source>
        <extracomment>%1 lists what the new database lacks, as &quot;the states&quot;.</extracomment>
        <translation>fehlende Zeilen: %1</translation>
    </message>
</context>
<context>
    <name>DbLocation</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>Invalid data type for &apos;DBPath&apos;</source>
        <translation>Ungültiger Datentyp für &apos;DBPath&apos;</translation>
    </message>
    <message>
        <source>Failed to set data for &apos;DBPath&apos;</source>
        <translation>Daten für &apos;DBPath&apos; konnten nicht gesetzt werden</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geschrieben werden. %2</translation>
    </message>
</context>
<context>
    <name>DesktopLinks</name>
    <message>
        <source>The help cannot be found: %1 is missing. Please reinstall Pellora.</source>
        <translation>Die Hilfe wurde nicht gefunden: %1 fehlt. Bitte installieren Sie Pellora neu.</translation>
    </message>
    <message>
        <source>No web browser could be started to show the help.</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um die Hilfe anzuzeigen.</translation>
    </message>
    <message>
        <source>Support : %1</source>
        <extracomment>Subject of the e-mail to the maker&apos;s support; %1 is the window&apos;s title</extracomment>
        <translation>Support: %1</translation>
    </message>
    <message>
        <source>DO NOT DELETE %1</source>
        <extracomment>%1 is a reference line that the maker&apos;s support reads as it is</extracomment>
        <translation>NICHT LÖSCHEN %1</translation>
    </message>
    <message>
        <source>No e-mail program could be started. Please check that one is set up on this computer.</source>
        <translation>Es konnte kein E-Mail-Programm gestartet werden. Bitte prüfen Sie, ob auf diesem Computer eines eingerichtet ist.</translation>
    </message>
    <message>
        <source>No web browser could be started to show the website.</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um die Website anzuzeigen.</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Show</source>
        <extracomment>A notification&apos;s button that shows the colleague on the board</extracomment>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Read</source>
        <extracomment>A notification&apos;s button that opens the new messages</extracomment>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>A notification&apos;s button that leaves the new messages for later</extracomment>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>Dialect</name>
    <message>
        <source>Table &apos;%1&apos; does not exist</source>
        <translation>Die Tabelle „%1“ existiert nicht</translation>
    </message>
</context>
<context>
    <name>ErrorReporter</name>
    <message>
        <source>Exception<byte value="xd"/>
Type = %1<byte value="xd"/>
Message = %2</source>
        <translation>Ausnahme<byte value="xd"/>
Typ = %1<byte value="xd"/>
Nachricht = %2</translation>
    </message>
    <message>
        <source>Exception</source>
        <translation>Ausnahme</translation>
    </message>
</context>
<context>
    <name>FileVersion</name>
    <message>
        <source>System Error.  Code: 2.<byte value="xd"/>
The system cannot find the file specified (%1)</source>
        <translation>Systemfehler. Code: 2.<byte value="xd"/>
Das System kann die angegebene Datei nicht finden (%1)</translation>
    </message>
    <message>
        <source>System Error.  Code: 1813.<byte value="xd"/>
The specified resource type cannot be found in the image file</source>
        <translation>Systemfehler. Code: 1813.<byte value="xd"/>
Der angegebene Ressourcentyp wurde in der Image-Datei nicht gefunden</translation>
    </message>
</context>
<context>
    <name>ForeignCode</name>
    <message>
        <source>and more</source>
        <extracomment>Ends the list of triggers and views named in the warning.</extracomment>
        <translation>und weitere</translation>
    </message>
    <message>
        <source>The database file %1 holds SQL code on Pellora&apos;s tables, which Pellora does not run: %2.<byte value="xd"/>
The file was changed by hand. Ask your administrator to remove it.</source>
        <extracomment>%2 lists the triggers and views, as: trigger &quot;t&quot; on Users, view &quot;v&quot;.</extracomment>
        <translation>Die Datenbankdatei %1 enthält SQL-Code zu den Tabellen von Pellora, den Pellora nicht ausführt: %2.<byte value="xd"/>
Die Datei wurde von Hand geändert. Bitten Sie Ihren Administrator, diesen Code zu entfernen.</translation>
    </message>
</context>
<context>
    <name>GroupMembershipDialog</name>
    <message>
        <source>Choices Dialog</source>
        <translation>Auswahldialog</translation>
    </message>
    <message>
        <source>&amp;Not member of:</source>
        <translation>&amp;Nicht Mitglied in:</translation>
    </message>
    <message>
        <source>&amp;Member of:</source>
        <translation>&amp;Mitglied in:</translation>
    </message>
    <message>
        <source>&gt;</source>
        <extracomment>Arrow from &quot;Not member of&quot; to &quot;Member of&quot;; turn it round where the lists swap sides.</extracomment>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Join the chosen groups</source>
        <translation>Den ausgewählten Gruppen beitreten</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <extracomment>Arrow from &quot;Not member of&quot; to &quot;Member of&quot;, for every group.</extracomment>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Join every group</source>
        <translation>Allen Gruppen beitreten</translation>
    </message>
    <message>
        <source>&lt;</source>
        <extracomment>Arrow from &quot;Member of&quot; to &quot;Not member of&quot;.</extracomment>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Leave the chosen groups</source>
        <translation>Die ausgewählten Gruppen verlassen</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <extracomment>Arrow from &quot;Member of&quot; to &quot;Not member of&quot;, for every group.</extracomment>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Leave every group but the one for everyone</source>
        <translation>Alle Gruppen verlassen außer der Gruppe für alle</translation>
    </message>
    <message>
        <source>&amp;Add Group</source>
        <translation>Gruppe &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete Group</source>
        <translation>Gruppe &amp;löschen</translation>
    </message>
    <message>
        <source>Group Membership for %1 %2</source>
        <extracomment>%1 first name, %2 last name</extracomment>
        <translation>Gruppenmitgliedschaft von %1 %2</translation>
    </message>
    <message>
        <source>Everyone stays a member of this group.</source>
        <translation>Alle bleiben Mitglied dieser Gruppe.</translation>
    </message>
    <message>
        <source>Cannot create group.  Duplicate name.</source>
        <translation>Gruppe kann nicht erstellt werden. Der Name ist bereits vergeben.</translation>
    </message>
    <message>
        <source>Delete Group %1?</source>
        <translation>Gruppe %1 löschen?</translation>
    </message>
</context>
<context>
    <name>GroupNamePrompt</name>
    <message>
        <source>Group Name?</source>
        <translation>Gruppenname?</translation>
    </message>
    <message>
        <source>&amp;Group Name</source>
        <translation>&amp;Gruppenname</translation>
    </message>
    <message>
        <source>The Group Name cannot be blank.</source>
        <translation>Der Gruppenname darf nicht leer sein.</translation>
    </message>
</context>
<context>
    <name>GroupsMenu</name>
    <message>
        <source>&amp;Groups</source>
        <translation>&amp;Gruppen</translation>
    </message>
    <message>
        <source>Group &amp;Membership</source>
        <translation>Gruppen&amp;mitgliedschaft</translation>
    </message>
    <message>
        <source>No groups</source>
        <translation>Keine Gruppen</translation>
    </message>
    <message numerus="yes">
        <source>The database holds more than %n groups. The Groups menu lists the first %n by name.</source>
        <translation>
            <numerusform>Die Datenbank enthält mehr als %n Gruppe. Das Menü „Gruppen“ zeigt nur %n davon an, alphabetisch die erste.</numerusform>
            <numerusform>Die Datenbank enthält mehr als %n Gruppen. Das Menü „Gruppen“ zeigt nur %n davon an, alphabetisch die ersten.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot Update DisplayGroup : %1</source>
        <translation>DisplayGroup kann nicht aktualisiert werden: %1</translation>
    </message>
</context>
<context>
    <name>ImportDialog</name>
    <message>
        <source>Data Import</source>
        <translation>Datenimport</translation>
    </message>
    <message>
        <source>csv &amp;File</source>
        <translation>CSV-&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Clear Table</source>
        <translation>Tabelle &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Cl&amp;ose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>CSV File &amp;Path</source>
        <translation>&amp;Pfad der CSV-Datei</translation>
    </message>
    <message>
        <source>Table &amp;Name</source>
        <translation>Tabellen&amp;name</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <extracomment>Caption of the list of what the import did</extracomment>
        <translation>Pr&amp;otokoll</translation>
    </message>
    <message numerus="yes">
        <source>Clear Table deletes all %n rows of the table %1 for every Pellora client. Continue?</source>
        <translation>
            <numerusform>„Tabelle leeren“ löscht die %n Zeile der Tabelle %1 für alle Pellora-Clients. Fortfahren?</numerusform>
            <numerusform>„Tabelle leeren“ löscht alle %n Zeilen der Tabelle %1 für alle Pellora-Clients. Fortfahren?</numerusform>
        </translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>LocalUserPanel</name>
    <message>
        <source>Status :</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>User Search :</source>
        <translation>Benutzersuche:</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find a colleague by name</source>
        <translation>Eine Person nach Namen suchen</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <translation>Status: %1</translation>
    </message>
    <message>
        <source>Your status and search</source>
        <translation>Ihr Status und die Suche</translation>
    </message>
</context>
<context>
    <name>MessageCommands</name>
    <message>
        <source>New messages from %1</source>
        <extracomment>%1 names the senders</extracomment>
        <translation>Neue Nachrichten von %1</translation>
    </message>
    <message>
        <source>You have new messages.  Would you like to read them now?</source>
        <translation>Sie haben neue Nachrichten. Möchten Sie sie jetzt lesen?</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Message</source>
        <extracomment>Window title: one message, written or read</extracomment>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>From :</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>&amp;To :</source>
        <translation>&amp;An:</translation>
    </message>
    <message>
        <source>&amp;Subject :</source>
        <translation>&amp;Betreff:</translation>
    </message>
    <message>
        <source>&amp;Message</source>
        <translation>&amp;Nachricht</translation>
    </message>
    <message>
        <source>Sent Time :</source>
        <translation>Gesendet am:</translation>
    </message>
    <message>
        <source>Read Time :</source>
        <extracomment>When the message was read</extracomment>
        <translation>Gelesen am:</translation>
    </message>
    <message>
        <source>Se&amp;nd</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>&amp;Reply</source>
        <translation>An&amp;tworten</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Cannot find recipient.  Cannot Send.</source>
        <translation>Empfänger nicht gefunden. Senden nicht möglich.</translation>
    </message>
    <message>
        <source>The message holds a NUL character, which cannot be sent. Please remove it.</source>
        <translation>Die Nachricht enthält ein NUL-Zeichen, das nicht gesendet werden kann. Bitte entfernen Sie es.</translation>
    </message>
    <message>
        <source>%1 wrote on %2:</source>
        <extracomment>Above the quoted message in a reply: %1 the sender, %2 when it was sent.</extracomment>
        <translation>%1 schrieb am %2:</translation>
    </message>
    <message>
        <source>To</source>
        <extracomment>The recipient box, named for a screen reader</extracomment>
        <translation>An</translation>
    </message>
</context>
<context>
    <name>MessageManager</name>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Check Messages</source>
        <translation>Nachrichten abrufen</translation>
    </message>
    <message>
        <source>Write Message</source>
        <translation>Nachricht schreiben</translation>
    </message>
    <message>
        <source>Read Message</source>
        <translation>Nachricht lesen</translation>
    </message>
    <message>
        <source>Delete Message</source>
        <translation>Nachricht löschen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>&amp;Messages</source>
        <translation>&amp;Nachrichten</translation>
    </message>
    <message>
        <source>&amp;Inbox</source>
        <translation>&amp;Posteingang</translation>
    </message>
    <message>
        <source>From</source>
        <extracomment>Column title: the sender</extracomment>
        <translation>Von</translation>
    </message>
    <message>
        <source>&amp;Sent Items</source>
        <translation>&amp;Gesendet</translation>
    </message>
    <message>
        <source>To</source>
        <extracomment>Column title: the recipient</extracomment>
        <translation>An</translation>
    </message>
    <message>
        <source>Sent</source>
        <extracomment>Column title: when the message was sent</extracomment>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Subject</source>
        <extracomment>Column title</extracomment>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Deleting Message:<byte value="xd"/>
Subject %1<byte value="xd"/>
Sent %2</source>
        <translation>Zu löschende Nachricht:<byte value="xd"/>
Betreff %1<byte value="xd"/>
Gesendet %2</translation>
    </message>
</context>
<context>
    <name>ModalDialog</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>NewDatabaseCommand</name>
    <message>
        <source>The file could not be deleted - %1</source>
        <translation>Die Datei konnte nicht gelöscht werden - %1</translation>
    </message>
    <message>
        <source>The file %1cannot be found.<byte value="xd"/>
Please make sure the file is in the application directory.</source>
        <extracomment>%1 is the path of the file DB.ENC</extracomment>
        <translation>Die Datei %1 wurde nicht gefunden.<byte value="xd"/>
Bitte stellen Sie sicher, dass sich die Datei im Programmverzeichnis befindet.</translation>
    </message>
    <message>
        <source>Please create the Database in a place on the network where all the intended users can access it.</source>
        <translation>Bitte legen Sie die Datenbank an einem Ort im Netzwerk an, auf den alle vorgesehenen Benutzer zugreifen können.</translation>
    </message>
    <message>
        <source>Quarrow Software DB (*.QDB)</source>
        <extracomment>A file dialog&apos;s filter: the pattern in brackets stays as it is</extracomment>
        <translation>Datenbank von Quarrow Software (*.QDB)</translation>
    </message>
    <message>
        <source>The file allready exists.  All data contained in the file will be overwritten.  Continue?</source>
        <translation>Die Datei existiert bereits. Alle Daten in der Datei werden überschrieben. Fortfahren?</translation>
    </message>
    <message>
        <source>Colleagues will not be able to write the new database file %1: only you can. Their boards will be read-only until the file and its folder are writable for their group; a folder that belongs to the group, group-writable and set-group-id (mode 2775), does this for every new file.</source>
        <translation>Andere Benutzer können die neue Datenbankdatei %1 nicht beschreiben: Das können nur Sie. Deren Tafeln bleiben schreibgeschützt, bis die Datei und ihr Ordner für deren Gruppe beschreibbar sind; ein Ordner, der der Gruppe gehört, für die Gruppe beschreibbar ist und das Set-Group-ID-Bit trägt (Modus 2775), sorgt dafür bei jeder neuen Datei.</translation>
    </message>
    <message>
        <source>This action will create a configuration file.<byte value="xd"/>
This is only of use if the Pellora program is installed on a network share.Any user using this version of Pellora will not have configure a Database location.</source>
        <translation>Dadurch wird eine Konfigurationsdatei erstellt.<byte value="xd"/>
Dies ist nur sinnvoll, wenn Pellora auf einer Netzwerkfreigabe installiert ist. Benutzer dieser Pellora-Installation müssen dann keinen Speicherort für die Datenbank einrichten.</translation>
    </message>
</context>
<context>
    <name>NewDatabaseFile</name>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>The file %1 is damaged and cannot make a database (%2).</source>
        <extracomment>%1 is DB.ENC&apos;s path, %2 the engine&apos;s reason.</extracomment>
        <translation>Die Datei %1 ist beschädigt; aus ihr kann keine Datenbank erstellt werden (%2).</translation>
    </message>
    <message>
        <source>The file %1 is in use by another Pellora client and cannot be replaced now. Please try again in a moment.</source>
        <translation>Die Datei %1 wird von einem anderen Pellora-Client verwendet und kann derzeit nicht ersetzt werden. Bitte versuchen Sie es gleich noch einmal.</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Dismiss</source>
        <extracomment>The button that puts a notice under the board away.</extracomment>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>OffSiteDialog</name>
    <message>
        <source>Off-site States</source>
        <translation>Außer-Haus-Status</translation>
    </message>
    <message>
        <source>People in the &amp;ticked states are away from the premises: the roll call leaves them out. Every other state is listed, for every warden.</source>
        <translation>Personen mit &amp;markiertem Status sind außer Haus: Die Anwesenheitsliste führt sie nicht auf. Alle anderen Status werden für jeden Evakuierungshelfer aufgeführt.</translation>
    </message>
</context>
<context>
    <name>OwnStatus</name>
    <message>
        <source>&apos;%1&apos; is no time of day: give it as HH:MM, for example 14:30.</source>
        <translation>„%1“ ist keine Uhrzeit: Geben Sie sie als HH:MM an, zum Beispiel 14:30.</translation>
    </message>
    <message>
        <source>%1 has passed already today.</source>
        <translation>%1 ist heute bereits vorbei.</translation>
    </message>
    <message>
        <source>The office&apos;s board has moved to %1; this database is no longer written. Start Pellora to switch to it.</source>
        <translation>Die Tafel des Büros liegt jetzt auf %1; in diese Datenbank wird nicht mehr geschrieben. Starten Sie Pellora, um zu ihr zu wechseln.</translation>
    </message>
    <message>
        <source>The database %1 can be read but not written here.</source>
        <extracomment>%1 names the database, as &quot;the shared file /srv/board.db&quot;.</extracomment>
        <translation>Die Datenbank (%1) kann hier gelesen, aber nicht beschrieben werden.</translation>
    </message>
    <message>
        <source>There is no state &apos;%1&apos;. The states are: %2.</source>
        <translation>Es gibt keinen Status „%1“. Verfügbare Status: %2.</translation>
    </message>
    <message>
        <source>%1 is not registered on this board: start Pellora once to register.</source>
        <translation>%1 ist auf dieser Tafel nicht registriert: Starten Sie Pellora einmal, um sich zu registrieren.</translation>
    </message>
    <message>
        <source>Your status is %1, back %2.</source>
        <extracomment>%1 is the state&apos;s name, %2 when the user is due back: a time of day, or a weekday and time.</extracomment>
        <translation>Ihr Status ist %1, zurück: %2.</translation>
    </message>
    <message>
        <source>Your status is %1.</source>
        <extracomment>%1 is the state&apos;s name; the state has no due-back time.</extracomment>
        <translation>Ihr Status ist %1.</translation>
    </message>
</context>
<context>
    <name>OwnStatusCommand</name>
    <message>
        <source>No database location is set: start Pellora once to choose it.</source>
        <translation>Es ist kein Speicherort für die Datenbank festgelegt: Starten Sie Pellora einmal, um ihn auszuwählen.</translation>
    </message>
    <message>
        <source>The status was not set: %1</source>
        <translation>Der Status wurde nicht gesetzt: %1</translation>
    </message>
    <message>
        <source>The database file %1 was not found: the status was not set.</source>
        <translation>Die Datenbankdatei %1 wurde nicht gefunden: Der Status wurde nicht gesetzt.</translation>
    </message>
</context>
<context>
    <name>PgEngine</name>
    <message>
        <source>(an unreadable URI)</source>
        <extracomment>Stands for the server&apos;s address in messages when the URI cannot be read.</extracomment>
        <translation>(unlesbare URI)</translation>
    </message>
    <message>
        <source>The connection to the PostgreSQL server %1 was closed.</source>
        <translation>Die Verbindung zum PostgreSQL-Server %1 wurde geschlossen.</translation>
    </message>
    <message>
        <source>Could not connect to the PostgreSQL server %1: out of memory</source>
        <translation>Es konnte keine Verbindung zum PostgreSQL-Server %1 hergestellt werden: nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Could not connect to the PostgreSQL server %1: %2</source>
        <extracomment>%1 is host:port/database, %2 the client library&apos;s own message.</extracomment>
        <translation>Es konnte keine Verbindung zum PostgreSQL-Server %1 hergestellt werden: %2</translation>
    </message>
    <message>
        <source>%1 (PostgreSQL server %2)</source>
        <extracomment>%1 is the server&apos;s own message, %2 host:port/database.</extracomment>
        <translation>%1 (PostgreSQL-Server %2)</translation>
    </message>
    <message>
        <source>The transaction was not committed.</source>
        <translation>Die Transaktion wurde nicht festgeschrieben.</translation>
    </message>
    <message>
        <source>the PostgreSQL server %1</source>
        <extracomment>Names the database within other messages, as &quot;The connection to %1 was lost.&quot;</extracomment>
        <translation>PostgreSQL-Server %1</translation>
    </message>
    <message>
        <source>The group role pellora_staff does not exist on %1: create it before the first start (CREATE ROLE pellora_staff;), then grant it to each person&apos;s login.</source>
        <extracomment>pellora_staff and the SQL in brackets stay as they are; %1 names the server.</extracomment>
        <translation>Die Gruppenrolle pellora_staff existiert nicht auf %1: Legen Sie sie vor dem ersten Start an (CREATE ROLE pellora_staff;) und weisen Sie sie dann der Anmeldung jeder Person zu.</translation>
    </message>
    <message>
        <source>Waiting for the database server...</source>
        <translation>Warten auf den Datenbankserver...</translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <source>it cannot be made (%1)</source>
        <extracomment>Why the folder is unfit; &quot;it&quot; is the folder, %1 the system&apos;s reason.</extracomment>
        <translation>er kann nicht angelegt werden (%1)</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <extracomment>Why the folder is unfit; &quot;it&quot; is the folder, %1 the system&apos;s reason.</extracomment>
        <translation>er kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <extracomment>Why the folder is unfit: the name is taken by something else.</extracomment>
        <translation>es handelt sich nicht um einen Ordner</translation>
    </message>
    <message>
        <source>it belongs to another user</source>
        <extracomment>Why the folder is unfit; &quot;it&quot; is the folder.</extracomment>
        <translation>er gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>other users can open it (mode %1)</source>
        <extracomment>Why the folder is unfit; &quot;it&quot; is the folder, %1 its permissions in octal.</extracomment>
        <translation>andere Benutzer können ihn öffnen (Modus %1)</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <source>Information</source>
        <extracomment>Title of a message box</extracomment>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <extracomment>Title of a message box</extracomment>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Title of a message box</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Confirm</source>
        <extracomment>Title of a message box that asks a question</extracomment>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>RollCall</name>
    <message>
        <source>not known</source>
        <extracomment>In the Since column: the row does not say when the status was set.</extracomment>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>%1 (not today)</source>
        <extracomment>In the Since column: %1 is the date and time the status was set, before today.</extracomment>
        <translation>%1 (nicht heute)</translation>
    </message>
    <message>
        <source>Everyone</source>
        <extracomment>The heading of those in no other group, when the database gives group 0 no name.</extracomment>
        <translation>Alle</translation>
    </message>
</context>
<context>
    <name>RollCallModel</name>
    <message numerus="yes">
        <source>%n of %1 accounted for</source>
        <extracomment>%n people of the %1 on the roll call are ticked off as accounted for.</extracomment>
        <translation>
            <numerusform>%n von %1 abgehakt</numerusform>
            <numerusform>%n von %1 abgehakt</numerusform>
        </translation>
    </message>
    <message>
        <source>Set before today: the least certain entry on the list.</source>
        <translation>Vor dem heutigen Tag gesetzt: der unsicherste Eintrag auf der Liste.</translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Column title: the person&apos;s name.</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>State</source>
        <extracomment>Column title: the person&apos;s state.</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Since</source>
        <extracomment>Column title: when the person&apos;s state was set.</extracomment>
        <translation>Seit</translation>
    </message>
    <message>
        <source>Mobile</source>
        <extracomment>Column title: the mobile phone number.</extracomment>
        <translation>Mobil</translation>
    </message>
    <message>
        <source>Phone</source>
        <extracomment>Column title: the office phone number.</extracomment>
        <translation>Telefon</translation>
    </message>
</context>
<context>
    <name>RollCallSheet</name>
    <message>
        <source>Taken %1</source>
        <extracomment>%1 is when the roll call was taken</extracomment>
        <translation>Stand: %1</translation>
    </message>
    <message>
        <source>Here</source>
        <extracomment>Column title over the boxes ticked for the people present</extracomment>
        <translation>Anwesend</translation>
    </message>
    <message>
        <source>Roll call</source>
        <translation>Anwesenheitsliste</translation>
    </message>
    <message>
        <source>Board out of date since %1</source>
        <translation>Tafel seit %1 nicht aktuell</translation>
    </message>
    <message>
        <source>Nobody is listed.</source>
        <translation>Niemand ist aufgeführt.</translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <extracomment>%1 is a group&apos;s name, on a page after its first</extracomment>
        <translation>%1 (Fortsetzung)</translation>
    </message>
    <message>
        <source>1 person</source>
        <translation>1 Person</translation>
    </message>
    <message numerus="yes">
        <source>%n people</source>
        <translation>
            <numerusform>%n Person</numerusform>
            <numerusform>%n Personen</numerusform>
        </translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Column title</extracomment>
        <translation>Name</translation>
    </message>
    <message>
        <source>State</source>
        <extracomment>Column title: the person&apos;s present state (in, out, on holiday, ...)</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Since</source>
        <extracomment>Column title: when the state was set</extracomment>
        <translation>Seit</translation>
    </message>
    <message>
        <source>Mobile</source>
        <extracomment>Column title: mobile phone number</extracomment>
        <translation>Mobil</translation>
    </message>
    <message>
        <source>Phone</source>
        <extracomment>Column title: desk phone number</extracomment>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>?</source>
        <extracomment>The time the state was set is not known</extracomment>
        <translation>?</translation>
    </message>
    <message>
        <source>Pellora roll call, taken %1. Since in bold: set before today.</source>
        <extracomment>&quot;Since&quot; is the column title</extracomment>
        <translation>Pellora-Anwesenheitsliste, Stand: %1. „Seit“ in Fettschrift: vor heute gesetzt.</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>RollCallWindow</name>
    <message>
        <source>Roll Call</source>
        <translation>Anwesenheitsliste</translation>
    </message>
    <message>
        <source>Taking the roll call…</source>
        <translation>Anwesenheitsliste wird erstellt…</translation>
    </message>
    <message>
        <source>Show only &amp;missing</source>
        <translation>Nur &amp;Fehlende anzeigen</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>Save as P&amp;DF…</source>
        <translation>Als &amp;PDF speichern…</translation>
    </message>
    <message>
        <source>&amp;Off-site States…</source>
        <translation>Außer-&amp;Haus-Status…</translation>
    </message>
    <message>
        <source>Which states mean away from the premises</source>
        <translation>Welcher Status bedeutet, dass jemand außer Haus ist</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Taken %1</source>
        <extracomment>%1 is when the roll call was taken</extracomment>
        <translation>Erstellt: %1</translation>
    </message>
    <message>
        <source>The roll call could not be taken.</source>
        <translation>Die Anwesenheitsliste konnte nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Board out of date since %1</source>
        <translation>Tafel nicht aktuell seit %1</translation>
    </message>
    <message>
        <source>Roll call</source>
        <translation>Anwesenheitsliste</translation>
    </message>
    <message>
        <source>The roll call could not be printed.</source>
        <translation>Die Anwesenheitsliste konnte nicht gedruckt werden.</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <extracomment>File type filter: the pattern in brackets stays as it is.</extracomment>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>%1 already exists.<byte value="xd"/>
Do you want to replace it?</source>
        <translation>%1 existiert bereits.<byte value="xd"/>
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>People to account for</source>
        <extracomment>The roll call&apos;s list, named for a screen reader</extracomment>
        <translation>Zu erfassende Personen</translation>
    </message>
</context>
<context>
    <name>SearchDialog</name>
    <message>
        <source>Search Results</source>
        <translation>Suchergebnisse</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Find a colleague by name</source>
        <translation>Person nach Namen suchen</translation>
    </message>
</context>
<context>
    <name>SharedFileSetup</name>
    <message>
        <source>The database could not be switched to journal mode DELETE (it reports &quot;%1&quot;).</source>
        <extracomment>DELETE is the name of the mode; %1 the mode the engine reports instead.</extracomment>
        <translation>Die Datenbank konnte nicht in den Journalmodus DELETE umgestellt werden (sie meldet „%1“).</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>the lock file cannot be written in it</source>
        <extracomment>Why the folder cannot hold the guard; &quot;it&quot; is the folder.</extracomment>
        <translation>die Sperrdatei kann darin nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the program cannot listen in it (%1)</source>
        <extracomment>Why the folder cannot hold the guard; &quot;it&quot; is the folder, %1 the system&apos;s reason.</extracomment>
        <translation>das Programm kann darin nicht auf Verbindungen warten (%1)</translation>
    </message>
    <message>
        <source>&quot;Pellora&quot; was already started...</source>
        <translation>„Pellora“ wurde bereits gestartet...</translation>
    </message>
    <message>
        <source>The folder %1 cannot hold the guard against a second copy of Pellora: %2. Pellora runs, but a second copy cannot be detected.</source>
        <extracomment>%2 says why, as &quot;it is not a folder&quot; or &quot;other users can open it (mode 0755)&quot;.</extracomment>
        <translation>Der Ordner %1 eignet sich nicht für die Sperre gegen eine zweite Instanz von Pellora: %2. Pellora läuft, aber eine zweite Instanz kann nicht erkannt werden.</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Version : </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>bv%1</source>
        <extracomment>%1 is the build number (&quot;bv&quot;: build version)</extracomment>
        <translation>bv%1</translation>
    </message>
    <message>
        <source>This board shows %1.</source>
        <extracomment>%1 is the database&apos;s file or server address</extracomment>
        <translation>Diese Tafel zeigt %1.</translation>
    </message>
    <message>
        <source>Who is in, who is out,
and when they are back.</source>
        <extracomment>The program&apos;s slogan on the splash and in the About box, on two lines.</extracomment>
        <translation>Wer ist da, wer ist weg,
und wann ist wer zurück.</translation>
    </message>
</context>
<context>
    <name>SqlDatabase</name>
    <message>
        <source>No database file name is set.</source>
        <translation>Es ist kein Dateiname für die Datenbank festgelegt.</translation>
    </message>
    <message>
        <source>Waiting for the database...</source>
        <translation>Warten auf die Datenbank...</translation>
    </message>
</context>
<context>
    <name>SqlEngine</name>
    <message>
        <source>The tables of %1 are made with the database itself.</source>
        <extracomment>%1 names the database, as &quot;the shared file /srv/board.db&quot;.</extracomment>
        <translation>Die Tabellen werden zusammen mit der Datenbank selbst angelegt (%1).</translation>
    </message>
</context>
<context>
    <name>SqlField</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist kein gültiger Ganzzahlwert</translation>
    </message>
</context>
<context>
    <name>SqlQuery</name>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>Feld „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>Cannot read a field: the dataset has no current record</source>
        <translation>Feld kann nicht gelesen werden: Die Datenmenge hat keinen aktuellen Datensatz</translation>
    </message>
    <message>
        <source>Field index out of range</source>
        <translation>Feldindex außerhalb des gültigen Bereichs</translation>
    </message>
</context>
<context>
    <name>SqlRowEditor</name>
    <message>
        <source>Dataset not in edit or insert mode</source>
        <translation>Datenmenge befindet sich nicht im Bearbeitungs- oder Einfügemodus</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found in table &apos;%2&apos;</source>
        <translation>Feld &apos;%1&apos; in Tabelle &apos;%2&apos; nicht gefunden</translation>
    </message>
</context>
<context>
    <name>SqliteEngine</name>
    <message>
        <source>The shared file is busy; try again in a moment.</source>
        <translation>Die gemeinsame Datei ist belegt; versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>No database file name is set.</source>
        <translation>Es ist kein Dateiname für die Datenbank festgelegt.</translation>
    </message>
    <message>
        <source>The shared file %1 is in WAL mode, which a read-only board cannot read without writing beside it. The next board that can write the file switches it back.</source>
        <translation>Die gemeinsame Datei %1 befindet sich im WAL-Modus. In diesem Modus kann eine schreibgeschützte Tafel sie nicht lesen, ohne neben ihr Dateien zu schreiben. Die nächste Tafel mit Schreibrecht auf die Datei stellt sie wieder um.</translation>
    </message>
    <message>
        <source>The database file %1 no longer exists (it was deleted or moved away); nothing was written.</source>
        <translation>Die Datenbankdatei %1 existiert nicht mehr (sie wurde gelöscht oder verschoben); es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The query holds no statement.</source>
        <translation>Die Abfrage enthält keine Anweisung.</translation>
    </message>
    <message>
        <source>the shared file %1</source>
        <extracomment>Names the database within other messages, as &quot;The connection to %1 was lost.&quot;</extracomment>
        <translation>gemeinsame Datei %1</translation>
    </message>
    <message>
        <source>trigger %1 on %2</source>
        <extracomment>An SQL trigger found in the file: %1 is its quoted name, %2 its table.</extracomment>
        <translation>Trigger %1 für %2</translation>
    </message>
    <message>
        <source>view %1</source>
        <extracomment>An SQL view found in the file: %1 is its quoted name.</extracomment>
        <translation>Sicht %1</translation>
    </message>
    <message>
        <source>Waiting for the shared file...</source>
        <translation>Warten auf die gemeinsame Datei...</translation>
    </message>
    <message>
        <source>The office&apos;s board has moved to %1; the file %2 is no longer written.</source>
        <extracomment>%1 is where the board moved to (a server&apos;s address), %2 the old file.</extracomment>
        <translation>Die Tafel des Büros liegt jetzt auf %1; in die Datei %2 wird nicht mehr geschrieben.</translation>
    </message>
</context>
<context>
    <name>SqliteErrors</name>
    <message>
        <source>The shared file holds a change that a client left unfinished, which a read-only board cannot undo. The next board that can write the file does so (%1)</source>
        <translation>Die gemeinsame Datei enthält eine Änderung, die ein Client nicht abgeschlossen hat und die eine schreibgeschützte Tafel nicht rückgängig machen kann. Das übernimmt die nächste Tafel mit Schreibzugriff auf die Datei (%1)</translation>
    </message>
</context>
<context>
    <name>StaffCommands</name>
    <message>
        <source>Could not find userid : %1</source>
        <translation>Benutzerkennung nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Are you sure you want to delete user : <byte value="xd"/>
%1, %2 (%3)?</source>
        <extracomment>%1 is the last name, %2 the first name, %3 the account name</extracomment>
        <translation>Möchten Sie diesen Benutzer wirklich löschen: <byte value="xd"/>
%1, %2 (%3)?</translation>
    </message>
    <message>
        <source>This is your own account. Deleting it takes you off every board and ends your rights as administrator. Delete your own account?</source>
        <translation>Dies ist Ihr eigenes Konto. Wenn Sie es löschen, werden Sie von allen Tafeln entfernt und verlieren Ihre Administratorrechte. Ihr eigenes Konto löschen?</translation>
    </message>
    <message>
        <source>Pellora Message from %1</source>
        <extracomment>Subject of an e-mail to a colleague; %1 is the sender&apos;s name</extracomment>
        <translation>Pellora-Nachricht von %1</translation>
    </message>
    <message>
        <source>No e-mail program could be started. Please check that one is set up on this computer.</source>
        <translation>Es konnte kein E-Mail-Programm gestartet werden. Bitte prüfen Sie, ob auf diesem Computer eines eingerichtet ist.</translation>
    </message>
    <message>
        <source>There was no matching user found.</source>
        <translation>Es wurde kein passender Benutzer gefunden.</translation>
    </message>
</context>
<context>
    <name>StaffDetailsDialog</name>
    <message>
        <source>Staff member details</source>
        <translation>Mitarbeiterdetails</translation>
    </message>
    <message>
        <source>&amp;Account Name</source>
        <translation>&amp;Kontoname</translation>
    </message>
    <message>
        <source>&amp;First Name</source>
        <translation>&amp;Vorname</translation>
    </message>
    <message>
        <source>&amp;Last Name</source>
        <translation>&amp;Nachname</translation>
    </message>
    <message>
        <source>&amp;Email Address</source>
        <translation>&amp;E-Mail-Adresse</translation>
    </message>
    <message>
        <source>&amp;Phone</source>
        <translation>&amp;Telefon</translation>
    </message>
    <message>
        <source>&amp;Mobile Phone</source>
        <translation>Mobi&amp;ltelefon</translation>
    </message>
    <message>
        <source>FA&amp;X</source>
        <translation>Fa&amp;x</translation>
    </message>
    <message>
        <source>Loca&amp;tion</source>
        <extracomment>Where the person works: office, building, room</extracomment>
        <translation>Stando&amp;rt</translation>
    </message>
    <message>
        <source>Pellora A&amp;dministrator</source>
        <translation>&amp;Pellora-Administrator</translation>
    </message>
    <message>
        <source>Work Days</source>
        <translation>Arbeitstage</translation>
    </message>
    <message>
        <source>&amp;Sunday</source>
        <translation>&amp;Sonntag</translation>
    </message>
    <message>
        <source>Mo&amp;nday</source>
        <translation>&amp;Montag</translation>
    </message>
    <message>
        <source>T&amp;uesday</source>
        <translation>D&amp;ienstag</translation>
    </message>
    <message>
        <source>&amp;Wednesday</source>
        <translation>Mitt&amp;woch</translation>
    </message>
    <message>
        <source>T&amp;hursday</source>
        <translation>&amp;Donnerstag</translation>
    </message>
    <message>
        <source>F&amp;riday</source>
        <translation>&amp;Freitag</translation>
    </message>
    <message>
        <source>Saturda&amp;y</source>
        <translation>Samsta&amp;g</translation>
    </message>
    <message>
        <source>Wor&amp;k Start Time</source>
        <translation>Arbeits&amp;beginn</translation>
    </message>
    <message>
        <source>Lunch (m&amp;ins)</source>
        <translation>Mittagspa&amp;use (Min.)</translation>
    </message>
    <message>
        <source>Please enter your first name and your last name; colleagues find you by them.</source>
        <translation>Bitte geben Sie Ihren Vornamen und Nachnamen ein, damit andere Sie finden können.</translation>
    </message>
    <message>
        <source>Cannot modify a dataset that has no current record</source>
        <translation>Eine Datenmenge ohne aktuellen Datensatz kann nicht geändert werden</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>The database location is not set.<byte value="xd"/>
Do you want to set the location?<byte value="xd"/>
<byte value="xd"/>
Click [Open Existing…] to set the location of an existing database<byte value="xd"/>
Click [Create New…] to create a new database<byte value="xd"/>
Click [Quit] to quit the application.</source>
        <extracomment>The words in brackets are the buttons&apos; words below it: keep them alike</extracomment>
        <translation>Der Speicherort der Datenbank ist nicht festgelegt.<byte value="xd"/>
Möchten Sie den Speicherort festlegen?<byte value="xd"/>
<byte value="xd"/>
Klicken Sie auf [Vorhandene öffnen…], um den Speicherort einer vorhandenen Datenbank festzulegen<byte value="xd"/>
Klicken Sie auf [Neu erstellen…], um eine neue Datenbank zu erstellen<byte value="xd"/>
Klicken Sie auf [Beenden], um die Anwendung zu beenden.</translation>
    </message>
    <message>
        <source>&amp;Open Existing…</source>
        <translation>&amp;Vorhandene öffnen…</translation>
    </message>
    <message>
        <source>&amp;Create New…</source>
        <translation>&amp;Neu erstellen…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>The database file %1 can be read but not written here, so this board is read-only: statuses cannot be set. Ask for write access to the file and its folder.</source>
        <translation>Die Datenbankdatei %1 kann hier gelesen, aber nicht geschrieben werden, daher ist diese Tafel schreibgeschützt: Status können nicht gesetzt werden. Bitten Sie um Schreibzugriff auf die Datei und ihren Ordner.</translation>
    </message>
    <message>
        <source>The configuration file %1 names the database %2, which was not found.</source>
        <translation>Die Konfigurationsdatei %1 verweist auf die Datenbank %2, die nicht gefunden wurde.</translation>
    </message>
    <message>
        <source>The database file %1 was not found.</source>
        <translation>Die Datenbankdatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The database on %1 holds no Pellora tables yet. Create them now? The first person to register becomes its administrator.</source>
        <translation>Die Datenbank auf %1 enthält noch keine Pellora-Tabellen. Sollen sie jetzt angelegt werden? Die erste Person, die sich registriert, wird ihr Administrator.</translation>
    </message>
    <message>
        <source>The office&apos;s board has moved to %1.<byte value="xd"/>
The file %2 shows the board as it was when it moved and is no longer written.<byte value="xd"/>
<byte value="xd"/>
Switch to the new location now?</source>
        <translation>Die Tafel des Büros ist nach %1 umgezogen.<byte value="xd"/>
Die Datei %2 zeigt die Tafel so, wie sie beim Umzug war, und wird nicht mehr beschrieben.<byte value="xd"/>
<byte value="xd"/>
Jetzt zum neuen Speicherort wechseln?</translation>
    </message>
    <message>
        <source>This computer&apos;s config.txt (%1) still names the old file. Ask whoever keeps it to change it to FileDB=%2</source>
        <extracomment>FileDB= is the name of a setting in config.txt: it stays as it is</extracomment>
        <translation>Die config.txt dieses Computers (%1) verweist noch auf die alte Datei. Bitten Sie die dafür zuständige Person, den Eintrag auf FileDB=%2 zu ändern</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
<byte value="xd"/>
Do you want to choose another database location?</source>
        <translation>%1<byte value="xd"/>
<byte value="xd"/>
Möchten Sie einen anderen Speicherort für die Datenbank wählen?</translation>
    </message>
    <message>
        <source>Status changes kept on this computer could not be read and were not sent: the file was damaged. It is kept as %1.</source>
        <translation>Auf diesem Computer aufbewahrte Statusänderungen konnten nicht gelesen werden und wurden nicht gesendet: Die Datei war beschädigt. Sie wird als %1 aufbewahrt.</translation>
    </message>
    <message>
        <source>Part of Pellora&apos;s tables is missing from %1 (%2). What needs them does not work on this board: ask whoever keeps the database to restore them.</source>
        <extracomment>%1 names the database, as &quot;the shared file /srv/board.db&quot;; %2 says what is missing, as &quot;tables missing: Messages&quot;.</extracomment>
        <translation>Ein Teil der Tabellen von Pellora fehlt in %1 (%2). Was sie braucht, funktioniert auf dieser Tafel nicht: Bitten Sie die Person, die die Datenbank betreut, sie wiederherzustellen.</translation>
    </message>
</context>
<context>
    <name>StateCatalogue</name>
    <message>
        <source>StateID : %1 not found.</source>
        <translation>StateID: %1 nicht gefunden.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>The state of a line whose state the catalogue lacks.</extracomment>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>StateIconFrame</name>
    <message>
        <source>Status picture</source>
        <translation>Statusbild</translation>
    </message>
</context>
<context>
    <name>StatusCommands</name>
    <message>
        <source>Your status change has not reached the database yet. It is kept on this computer and sent the next time Pellora starts.</source>
        <translation>Ihre Statusänderung hat die Datenbank noch nicht erreicht. Sie wird auf diesem Computer aufbewahrt und beim nächsten Start von Pellora gesendet.</translation>
    </message>
    <message>
        <source>Your status change has not reached the shared file yet: another client is holding it.<byte value="xd"/>
<byte value="xd"/>
Quit anyway and lose the change?</source>
        <translation>Ihre Statusänderung hat die gemeinsame Datei noch nicht erreicht: Ein anderer Client blockiert sie.<byte value="xd"/>
<byte value="xd"/>
Trotzdem beenden und die Änderung verwerfen?</translation>
    </message>
    <message>
        <source>A status change made on %1, while the database could not be reached, was not sent: your status was changed elsewhere since then. It was to be &quot;%2&quot;.</source>
        <extracomment>%1 is when the change was made, %2 the status it was to set</extracomment>
        <translation>Eine Statusänderung vom %1, vorgenommen, als die Datenbank nicht erreichbar war, wurde nicht gesendet: Ihr Status wurde inzwischen an anderer Stelle geändert. Er sollte „%2“ lauten.</translation>
    </message>
    <message>
        <source>A status change made on %1, while the database could not be reached, was not sent: the status of %2 was changed elsewhere since then. It was to be &quot;%3&quot;.</source>
        <extracomment>%1 is when the change was made, %2 whose status it was, %3 the status it was to set</extracomment>
        <translation>Eine Statusänderung vom %1, vorgenommen, als die Datenbank nicht erreichbar war, wurde nicht gesendet: Der Status von %2 wurde inzwischen an anderer Stelle geändert. Er sollte „%3“ lauten.</translation>
    </message>
    <message>
        <source>The database file can be read but not written here: statuses cannot be set.</source>
        <translation>Die Datenbankdatei kann hier gelesen, aber nicht beschrieben werden: Status können nicht gesetzt werden.</translation>
    </message>
    <message>
        <source>You are not registered yet: View &gt; Refresh offers the registration.</source>
        <translation>Sie sind noch nicht registriert: Ansicht &gt; Aktualisieren bietet die Registrierung an.</translation>
    </message>
    <message>
        <source>Your status change has not reached the database yet, and it could not be kept on this computer: %1 cannot be written.<byte value="xd"/>
<byte value="xd"/>
Quit anyway and lose the change?</source>
        <translation>Ihre Statusänderung hat die Datenbank noch nicht erreicht und konnte auf diesem Computer nicht aufbewahrt werden: %1 kann nicht geschrieben werden.<byte value="xd"/>
<byte value="xd"/>
Trotzdem beenden und die Änderung verwerfen?</translation>
    </message>
    <message>
        <source>A status change kept on this computer since %1 was not sent: it was to set the status of %2 to &quot;%3&quot;, and only an administrator sets another person&apos;s status.</source>
        <extracomment>%1 is when the change was made, %2 whose status it was, %3 the status it was to set</extracomment>
        <translation>Eine seit %1 auf diesem Computer aufbewahrte Statusänderung wurde nicht gesendet: Sie sollte den Status von %2 auf „%3“ setzen, und nur ein Administrator setzt den Status einer anderen Person.</translation>
    </message>
</context>
<context>
    <name>StatusDialog</name>
    <message>
        <source>Status</source>
        <extracomment>Window title: one person&apos;s presence status</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Status :</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>&amp;Available for Contact</source>
        <translation>&amp;Erreichbar</translation>
    </message>
    <message>
        <source>Time Out :</source>
        <translation>Abwesend seit:</translation>
    </message>
    <message>
        <source>&amp;Due Back :</source>
        <extracomment>When the person is expected back</extracomment>
        <translation>&amp;Zurück um:</translation>
    </message>
    <message>
        <source>&amp;Note :</source>
        <translation>&amp;Notiz:</translation>
    </message>
    <message>
        <source>Phone/Ext :</source>
        <translation>Telefon/Durchwahl:</translation>
    </message>
    <message>
        <source>Mobile :</source>
        <extracomment>Mobile phone number</extracomment>
        <translation>Mobil:</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>%1, %2 (%3)</source>
        <extracomment>%1 last name, %2 first name, %3 account name</extracomment>
        <translation>%1, %2 (%3)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>%1 last name, %2 first name</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <extracomment>Shown for a state that is not in the list of states</extracomment>
        <translation>UNBEKANNT</translation>
    </message>
    <message>
        <source>Available for Contact</source>
        <translation>Erreichbar</translation>
    </message>
    <message>
        <source>Unvailable for Contact</source>
        <translation>Nicht erreichbar</translation>
    </message>
    <message>
        <source>Due Back :</source>
        <extracomment>When the person is expected back</extracomment>
        <translation>Zurück um:</translation>
    </message>
    <message>
        <source>Due back on</source>
        <extracomment>The date picker of the due-back time, named for a screen reader</extracomment>
        <translation>Zurück am</translation>
    </message>
    <message>
        <source>Due back at</source>
        <extracomment>The time picker of the due-back time, named for a screen reader</extracomment>
        <translation>Zurück um</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <extracomment>The status picture&apos;s name for a screen reader; %1 is the state&apos;s name</extracomment>
        <translation>Status: %1</translation>
    </message>
</context>
<context>
    <name>StatusMenu</name>
    <message>
        <source>&amp;Status</source>
        <translation>&amp;Status</translation>
    </message>
    <message>
        <source>Set my status</source>
        <translation>Meinen Status festlegen</translation>
    </message>
</context>
<context>
    <name>TrayControl</name>
    <message>
        <source>ChangeStatus</source>
        <translation>Status ändern</translation>
    </message>
    <message>
        <source>Hide</source>
        <extracomment>Tray menu entry that hides the board</extracomment>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>New messages</source>
        <translation>Neue Nachrichten</translation>
    </message>
    <message>
        <source>New message from %1</source>
        <translation>Neue Nachricht von %1</translation>
    </message>
    <message>
        <source>New messages from %1</source>
        <translation>Neue Nachrichten von %1</translation>
    </message>
    <message>
        <source>Show</source>
        <extracomment>Tray menu entry that shows the board</extracomment>
        <translation>Anzeigen</translation>
    </message>
</context>
<context>
    <name>UserMenu</name>
    <message>
        <source>Send &amp;Email to User</source>
        <translation>&amp;E-Mail an Benutzer senden</translation>
    </message>
    <message>
        <source>Send &amp;Message to User</source>
        <translation>&amp;Nachricht an Benutzer senden</translation>
    </message>
    <message>
        <source>&amp;Notify Me When Back</source>
        <translation>&amp;Benachrichtigen, wenn zurück</translation>
    </message>
    <message>
        <source>&amp;Keep watching</source>
        <translation>&amp;Weiter beobachten</translation>
    </message>
    <message>
        <source>User &amp;Details</source>
        <translation>Benutzer&amp;details</translation>
    </message>
    <message>
        <source>&amp;Group Membership</source>
        <translation>&amp;Gruppenmitgliedschaft</translation>
    </message>
    <message>
        <source>Delete &amp;User</source>
        <translation>Benutzer &amp;löschen</translation>
    </message>
    <message>
        <source>Set my status</source>
        <translation>Meinen Status festlegen</translation>
    </message>
    <message>
        <source>Set the status of %1</source>
        <translation>Status von %1 festlegen</translation>
    </message>
</context>
<context>
    <name>WallBoard</name>
    <message>
        <source>Not read yet</source>
        <translation>Noch nicht gelesen</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Aktualisiert %1</translation>
    </message>
    <message>
        <source>Out of date since %1</source>
        <translation>Veraltet seit %1</translation>
    </message>
    <message>
        <source>page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>%1 Trying again at %2.</source>
        <extracomment>%1 is what failed, %2 the time of the next try</extracomment>
        <translation>%1 Neuer Versuch um %2.</translation>
    </message>
    <message>
        <source>Press Escape again to exit</source>
        <translation>Zum Beenden erneut Esc drücken</translation>
    </message>
    <message>
        <source>! OVERDUE</source>
        <extracomment>The mark of someone not back at the time they gave</extracomment>
        <translation>! ÜBERFÄLLIG</translation>
    </message>
    <message>
        <source>back %1</source>
        <extracomment>Due back at a time; %1 is the time, a weekday or a date</extracomment>
        <translation>zurück %1</translation>
    </message>
    <message>
        <source>No one is listed here.</source>
        <translation>Hier ist niemand aufgeführt.</translation>
    </message>
    <message>
        <source>Reading the board…</source>
        <translation>Tafel wird gelesen…</translation>
    </message>
    <message>
        <source>The board cannot be read.</source>
        <translation>Die Tafel kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>1 person</source>
        <translation>1 Person</translation>
    </message>
    <message numerus="yes">
        <source>%n people</source>
        <translation>
            <numerusform>%n Person</numerusform>
            <numerusform>%n Personen</numerusform>
        </translation>
    </message>
    <message>
        <source>Any other key keeps the board</source>
        <translation>Jede andere Taste lässt die Tafel geöffnet</translation>
    </message>
</context>
<context>
    <name>WallFeed</name>
    <message>
        <source>Everyone</source>
        <extracomment>The wall board&apos;s title before the first read, for everyone&apos;s group.</extracomment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>No board database is set here: start Pellora once and choose it, or set FileDB= in config.txt.</source>
        <translation>Hier ist keine Datenbank für die Tafel festgelegt: Starten Sie Pellora einmal und wählen Sie sie aus, oder setzen Sie FileDB= in config.txt.</translation>
    </message>
    <message>
        <source>The board&apos;s database %1 cannot be found.</source>
        <translation>Die Datenbank %1 der Tafel wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>There is no group named “%1”.</source>
        <translation>Es gibt keine Gruppe namens „%1“.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &apos;pellora --help&apos;.</source>
        <translation>Versuchen Sie „pellora --help“.</translation>
    </message>
</context>
</TS>
