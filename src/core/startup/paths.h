#pragma once

#include "core/util/result.h"

#include <QString>

namespace Gorvane {

// Every folder and file name of the data folder and the program folder. Folders end with "/".
struct AppPaths
{
    QString exeFolder;
    QString dataFolder;
    QString dataFile;             // dataFolder + "Gorvane.csv"
    QString textFolder;           // "text/": per-animal notes
    QString iconFolder;           // "icon/": per-animal 64 x 64 icons
    QString portraitFolder;       // "foto/": per-animal portraits
    QString photoAlbumFolder;     // "fotos/"
    QString videoAlbumFolder;     // "video/"
    QString filesAlbumFolder;     // "files/"
    QString tempFolder;           // "tmp/"
    QString languageFolderPrefix; // exeFolder + "res/values-"

    // Rebuilds every derived path from dataFolder and exeFolder.
    void rebuild();
    // The data folder's settings file and the program folder's one.
    QString settingsFile() const;
    QString programSettingsFile() const;
    QString languageListFile() const;
};

// The process-wide paths.
AppPaths &paths();

namespace FileNames {
inline constexpr auto DataFile = "Gorvane.csv";
inline constexpr auto PhotoAlbumList = "Gorvane.fts";
inline constexpr auto VideoAlbumList = "Gorvane.vid";
inline constexpr auto FilesAlbumList = "Gorvane.fls";
inline constexpr auto Settings = "Gorvane.ini";
inline constexpr auto LanguageList = "Gorvane.lng";
inline constexpr auto GeneralNote = "Gorvane.rtf";
inline constexpr auto TreePicture = "Tree.bmp";
inline constexpr auto BirthdaySound = "birthday.wav";
inline constexpr auto Backup = "Gorvane.zip";
inline constexpr auto Report = "report.txt";
inline constexpr auto Lock = "Gorvane.lock";
inline constexpr auto Help = "english.chm";
} // namespace FileNames

// Adds the trailing "/" that every folder string of the program carries.
QString withSlash(const QString &folder);

// The default data folder: "Gorvane/" beside the documents folder (for /home/ann/Documents it
// is /home/ann/Gorvane/); the program folder when the documents folder is unknown.
QString DefaultDataFolder(const QString &documentsFolder, const QString &exeFolder);

// The per-user data-folder choice ($XDG_CONFIG_HOME/Gorvane/Gorvane.conf).
QString PathDataFile();
// The stored data folder when it is not blank and names an existing folder, else "".
QString LoadPathData();
Status SavePathData(const QString &dataFolder);

// Global start-up state: the program and default data folders, the date pattern from the
// system, an empty DataEncoding.
void InitGlobals(const QString &exeFolder);

// Settles the data folder (the stored choice when USESTOREDCHOICE and there is one, else the
// one already set), builds every path, creates the data folder, an empty data file and the seven
// sub-folders when missing, and reads DataEncoding from the settings file when it is still
// blank. Never touches an existing file.
Status OpenProgram(bool useStoredChoice = true);

} // namespace Gorvane
