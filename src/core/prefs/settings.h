#pragma once

#include <QString>

namespace Gorvane {

// The user's preferences in force for the whole run: read from the data folder's settings file
// at start-up, changed by the preferences window, written by its Save button.
struct Settings
{
    QString languageCode;      // code of the chosen language, as in the language list
    QString languageCharset;   // character-set name of the chosen language
    QString savedDatePattern;  // [FORMAT] DATE; empty when absent or without "dd"
    QString dataEncoding;      // DataEncoding: "ANSI" or "UTF8", at most 10 characters
    QString organisationTitle;
    QString organisationAddress;
    QString organisationPhone;
    int treeForm = 0;          // 0 graphic tree window, 1 hypertext tree window
    QString listFontName;
    int listFontSize = 0;
    QString treeFontName;
    int treeFontSize = 0;
    int reminderHour = 0;      // 0..23
    int reminderDays = 0;      // 0..100
    bool notificationEnabled = false; // never stored: off at every start
    QString tileServer;        // [MAP] TILESERVER: the map tiles' server, "" for the standard one
};

// The process-wide settings.
Settings &settings();

} // namespace Gorvane
