/*
 * PTIBus adds nothing of its own here: each constructor passes the line on to PTIBusFields, and
 * copying and destruction are defaulted.
 */
#include <rawcase/PTIBus.h>

PTIBus::PTIBus() = default;
PTIBus::PTIBus(const std::string& line) : PTIBusFields(line) {}
PTIBus::PTIBus(PTIRecordLine line) : PTIBusFields(line) {}
PTIBus::PTIBus(const PTIBus& other) = default;
PTIBus& PTIBus::operator=(const PTIBus& other) = default;
PTIBus::~PTIBus() = default;
