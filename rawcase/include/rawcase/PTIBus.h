#ifndef RAWCASE_PTIBUS_H
#define RAWCASE_PTIBUS_H

#include <string>

#include <rawcase/PTIBusFields.h>

// A bus record (fields, parser and writer: PTIBusFields).
class PTIBus : public PTIBusFields {
public:
    PTIBus();
    explicit PTIBus(const std::string& line);
    explicit PTIBus(PTIRecordLine line);
    PTIBus(const PTIBus& other);
    PTIBus& operator=(const PTIBus& other);
    ~PTIBus();
};

#endif
