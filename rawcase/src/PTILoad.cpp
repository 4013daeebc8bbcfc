/*
 * Builds a load from one record line, or a default one, by passing the line to PTILoadFields.
 */
#include <rawcase/PTILoad.h>

PTILoad::PTILoad() = default;
PTILoad::PTILoad(const std::string& line) : PTILoadFields(line) {}
PTILoad::PTILoad(PTIRecordLine line) : PTILoadFields(line) {}
PTILoad::PTILoad(const PTILoad& other) = default;
PTILoad& PTILoad::operator=(const PTILoad& other) = default;
PTILoad::~PTILoad() = default;
