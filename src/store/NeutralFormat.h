#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// The one-time conversion of the sample company, delivered with point decimals and dates as
// dd?mm?yyyy, to the machine's number and date formats. It runs while the program settings do not
// hold Options/NeutralFormat=1. The sample is opened as a company (an interrupted write there is
// completed or undone first), every file is converted completely in memory and then all are written
// whole in one write through its company session; the flag is set when that is done. A failure of
// the file system throws StoreError and leaves the sample unconverted. A field that cannot be
// converted is left as it is and named in the problems. An empty field needs nothing.
struct NeutralConversion {
    bool ran = false;      // false when the flag was already set
    QStringList problems;  // one line per field left unconverted
    QString recovery;      // what opening the sample did about an interrupted write; usually empty
};

NeutralConversion ConvertNeutralFormat(IniFile& programIni, const QString& sampleFolder);

// The conversion of one file's bytes (records of the named data file); used by the above.
QByteArray ConvertNeutralFile(const QString& fileName, const QByteArray& contents, QStringList* problems);
