#pragma once

#include "import/import_model.h"

class SheetSource;

// Reads the declarations of an import file in the given format. Problems of the file's content are collected
// with their positions and never stop the reading; a file that cannot be read at all gives one problem
// without a position. The file is never changed. progress is asked every hundred items.
ImportRead ReadImportFile(const QString &path, ImportFormat format, const ImportProgress &progress = {});

// The spreadsheet layout read from a workbook: every worksheet is one declaration until one whose A1 to E1
// are empty.
void ReadSheetLayout(SheetSource &source, ImportRead &out, const ImportProgress &progress = {});
