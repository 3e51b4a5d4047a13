#pragma once

// How an advertisement of the placement service ended.
enum class ShowResult { Failed, Skipped, Finished };
