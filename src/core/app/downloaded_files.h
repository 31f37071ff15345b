#pragma once

#include <QString>

// Files that came with the last download are put in place where there are none yet. A failed copy is
// ignored: the file is copied again at the next start.

// The English texts and the licence, from the data root's download folder into the data root.
void CopyDownloadedDataFiles(const QString &dataPath);

// The themes, from the program's download folder into skins/ beside the program, when it has none.
void CopyDownloadedSkins(const QString &programFolder);
