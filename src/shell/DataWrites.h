#pragma once

#include "i18n/core/Language.h"
#include "i18n/core/ProgramState.h"
#include "store/AccessPatterns.h"
#include "store/CompanySession.h"
#include "store/WritePlan.h"

#include <QFileInfo>
#include <QString>

// The writes of the screens to the open company's data files, each one write plan through the
// company session (Session()): all of it or nothing. A file is named by its name or by its path in
// the company folder (DataFilePath). Failures throw StoreError with the session's text, which says
// what became of the write.

inline QString DataFileName(const QString& fileOrPath) { return QFileInfo(fileOrPath).fileName(); }

// Record index (from 0) of the file replaced by record.
template <class R>
void PutDataRecord(const QString& file, qint64 index, const R& record, const QString& detail = QString())
{
    WritePlan plan(WritePlan::Operation::Store, detail);
    plan.Put(DataFileName(file), index, record);
    Session().Write(plan);
}

// The record appended to the file (made when missing).
template <class R>
void AppendDataRecord(const QString& file, const R& record, const QString& detail = QString())
{
    WritePlan plan(WritePlan::Operation::Store, detail);
    PlanAppend(plan, Session().folder(), DataFileName(file), record);
    Session().Write(plan);
}

// Record index (from 0) removed from the file, which stays a dense sequence of records.
template <class R>
void RemoveDataRecord(const QString& file, qint64 index, const QString& detail = QString())
{
    WritePlan plan(WritePlan::Operation::Delete, detail);
    PlanRemoveRecordAt<R>(plan, Session().folder(), DataFileName(file), index);
    Session().Write(plan);
}

// After a calculation on a company open read-only: the note that its results were not stored, for
// the list that shows them (" (not stored: ...)"); empty when they were.
inline QString NotStoredNote()
{
    if (!CurrentSession || !CurrentSession->readOnly() || !CurrentSession->calculationNotStored())
        return QString();
    return QLatin1Char(' ')
           + LangText(QStringLiteral("note_NotStored"), QStringLiteral("(not stored: the company is open read-only)"));
}
