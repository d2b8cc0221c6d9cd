#pragma once
// The processing of a change-of-circumstance row with each rule applied as it reads: every rule
// rescans the whole table, the same-day scan repeats until a pass deletes nothing, and showing
// the table processes every row in turn. Slow (cubic in the rows when the table is shown) but
// plainly right: the measure the processing of assessment/ChangeTable is compared with.
#include <cstddef>
#include <string>

#include "assessment/ChangeTable.h"

namespace ftb::assessment::literal {

TChangeOutcome ProcessRow(TChangeTable table, std::size_t row, const TInitialCircumstances& initial,
                          const TRowProcessing& options);
TChangeOutcome ProcessEveryRow(TChangeTable table, const TInitialCircumstances& initial,
                               bool gridEnabled);
TChangeTable CarryCare(TChangeTable table, const std::string& initialCare);

}  // namespace ftb::assessment::literal
