/*
 * Builds the table of data file names and record sizes once, from the file list, and looks up a
 * size by name, ignoring case.
 */
#include "store/Records.h"

namespace DataFile {

const Info* all()
{
#define QV_FILE_INFO(file, R, size) {file, size},
    static const Info files[Count] = {QUORVALE_DATA_FILES(QV_FILE_INFO)};
#undef QV_FILE_INFO
    return files;
}

int recordSizeOf(const QString& fileName)
{
    for (int i = 0; i < Count; ++i)
        if (all()[i].name.compare(fileName, Qt::CaseInsensitive) == 0)
            return all()[i].recordSize;
    return 0;
}

} // namespace DataFile
