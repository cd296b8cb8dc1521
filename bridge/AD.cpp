/*
 * Builds a test name by prefixing: ADShowVideo becomes TestADShowVideo.
 */
#include "bridge/AD.h"

std::string AD::testForm(std::string_view name) { return "Test" + std::string(name); }
