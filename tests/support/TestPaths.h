#pragma once
// The checkout's and the build's folders for the tests (force-included into every test file).
// Only TestPaths.cpp is compiled with them: a path on every test file's command line would keep
// another clone of the checkout from reusing the compiled tests through ccache.
namespace metro_test {
const char* TestDir();        // tests/ of the checkout
const char* BinaryDir();      // the build folder
const char* SourceDataDir();  // data/ of the checkout
}  // namespace metro_test

#define METRO_TEST_DIR (::metro_test::TestDir())
#define METRO_BINARY_DIR (::metro_test::BinaryDir())
#define METRO_SOURCE_DATA_DIR (::metro_test::SourceDataDir())
