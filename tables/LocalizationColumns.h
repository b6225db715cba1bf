#pragma once
#include "platform/tabledb/TableClass.h"

// The six columns that every localization table declares: the row's own name (no meaning to the
// game), the text id the row answers to, and its text in Korean, English, Japanese and
// Traditional Chinese. The text store keeps `jp` under the code "ja" and `cn` under "tw".
#define LOCALIZATION_COLUMNS(COLUMN) \
  COLUMN(name, RowName)              \
  COLUMN(id, String)                 \
  COLUMN(kr, String)                 \
  COLUMN(en, String)                 \
  COLUMN(jp, String)                 \
  COLUMN(cn, String)
