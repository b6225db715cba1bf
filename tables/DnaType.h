#pragma once
#include <cstdint>

#include "platform/tabledb/Enum.h"

// The two kinds of node of the evolution tree: the main track and the one core per stage.
#define DNA_TYPE_MEMBERS(M) M(Sample, 0) M(Core, 1)
TABLEDB_ENUM(DnaType, DNA_TYPE_MEMBERS)
