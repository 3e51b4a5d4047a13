/*
 * Hands the tests three folder paths fixed when this file is compiled.
 */
#include "support/TestPaths.h"

namespace metro_test {
const char* TestDir() { return METRO_TEST_PATH_TESTS; }
const char* BinaryDir() { return METRO_TEST_PATH_BINARY; }
const char* SourceDataDir() { return METRO_TEST_PATH_DATA; }
}  // namespace metro_test
