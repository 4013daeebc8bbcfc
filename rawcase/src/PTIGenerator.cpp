/*
 * PTIGenerator adds nothing of its own here: each constructor passes the line on to
 * PTIGeneratorFields, and copying and destruction are defaulted.
 */
#include <rawcase/PTIGenerator.h>

PTIGenerator::PTIGenerator() = default;
PTIGenerator::PTIGenerator(const std::string& line) : PTIGeneratorFields(line) {}
PTIGenerator::PTIGenerator(PTIRecordLine line) : PTIGeneratorFields(line) {}
PTIGenerator::PTIGenerator(const PTIGenerator& other) = default;
PTIGenerator& PTIGenerator::operator=(const PTIGenerator& other) = default;
PTIGenerator::~PTIGenerator() = default;
