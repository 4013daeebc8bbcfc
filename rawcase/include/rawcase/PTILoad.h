#ifndef RAWCASE_PTILOAD_H
#define RAWCASE_PTILOAD_H

#include <string>

#include <rawcase/PTILoadFields.h>

// A load record (fields, parser and writer: PTILoadFields).
class PTILoad : public PTILoadFields {
public:
    PTILoad();
    explicit PTILoad(const std::string& line);
    explicit PTILoad(PTIRecordLine line);
    PTILoad(const PTILoad& other);
    PTILoad& operator=(const PTILoad& other);
    ~PTILoad();
};

#endif
