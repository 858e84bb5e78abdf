// CSVReader — reads the game's ';'-separated table text into rows of named text cells.
//
// The format is the game's own, not RFC 4180: no quoting, every ';' separates, lines end at each
// CR and each LF, and lines whose first cell is empty are skipped. A UTF-8 byte-order mark at the
// start of the text is not part of it.
#pragma once

#include <string>
#include <vector>

#include "data/CSVRow.h"
#include "platform/TextAsset.h"

namespace eq {

class CSVReader {
public:
    // The rows after the header, in line order; none for nullptr or a text of fewer than two lines.
    static std::vector<CSVRow> Read(const TextAsset* asset);
    // The column names of the first line, exactly as they stand; none for nullptr.
    static std::vector<std::string> ReadHeader(const TextAsset* asset);
};

}  // namespace eq
