#pragma once
#include <memory>
#include <vector>

#include "state/LineData.h"

// What the saving needs of the lines, which sit above it: their records to write, and a read
// of the line file back into them.
class LineRecords {
public:
    virtual ~LineRecords() = default;
    // The records the lines hold now, in line order (nothing is copied).
    virtual std::vector<std::shared_ptr<LineData>> AssembleLineData() const = 0;
    // Reads the line file into the lines.
    virtual void LoadData() = 0;
};
