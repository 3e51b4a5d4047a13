#pragma once
#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "state/LineData.h"
#include "state/LineRecords.h"

class LineManager;
class MessageManager;

// The line state: moves the line records between the line list and the line save file, and
// gives line 1 its start values on every start.
class LineDataManager : public engine::Behaviour, public LineRecords {
public:
    LineManager* lineManager = nullptr;
    MessageManager* messageManager = nullptr;

    // The records the lines hold now, in line order (nothing is copied).
    std::vector<std::shared_ptr<LineData>> AssembleLineData() const override;
    // Position i of the line list gets element i; elements past the list's end are dropped.
    void SetLineData(const std::vector<std::shared_ptr<LineData>>& lines);
    // Writes the line file, with the general file of the same moment through DataManager so the
    // two never disagree; false (logged) when it failed, both previous files then stay.
    bool SaveData();
    // Reads the line file into the lines, then applies the line 1 start values.
    void LoadData() override;

private:
    void InitLine1();
};
