// ScoreFormat: the text of the scores file: a comment header, then one record a line as tab
// separated key=value fields, texts escaped (\t, \n, \r, \\).
// Not for: where the file is or when it is read and written (ScoreBook).
#pragma once

#include <string>
#include <vector>

#include "song/ScoreRecord.h"

// The file's text for these records.
std::string SerializeScoreRecords(const std::vector<ScoreRecord>& records);
// The reading of one of its lines (false when the line is not a record: a missing, repeated or
// unknown field, a value out of range, or a line longer than any the game writes).
bool ParseScoreLine(const char* pBegin, const char* pEnd, ScoreRecord& out);
