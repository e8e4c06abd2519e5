// The reader's listing without dropping repeated names: every record's name in archive order.
// Only this benchmark asks for it, to weigh what finding the repeats adds to a listing; the
// reader defines it beside the listing it measures, which walks the same records.
#pragma once
#include <string>
#include <vector>

namespace ziparchive {

bool listRecordNames(const std::string& archivePath, std::vector<std::string>& names, std::string& error);

} // namespace ziparchive
