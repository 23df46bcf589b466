#ifndef ZELVAN_TESTS_JOURNAL_H
#define ZELVAN_TESTS_JOURNAL_H

#include <string>
#include <vector>

// What test doubles did, in order: "ran a", "~a", "source released 0".
using Journal = std::vector<std::string>;

#endif
