#ifndef RAWCASE_PTIGENERATOR_H
#define RAWCASE_PTIGENERATOR_H

#include <string>

#include <rawcase/PTIGeneratorFields.h>

// A generator record (fields, parser and writer: PTIGeneratorFields); its
// default identifier is ' 1'.
class PTIGenerator : public PTIGeneratorFields {
public:
    PTIGenerator();
    explicit PTIGenerator(const std::string& line);
    explicit PTIGenerator(PTIRecordLine line);
    PTIGenerator(const PTIGenerator& other);
    PTIGenerator& operator=(const PTIGenerator& other);
    ~PTIGenerator();
};

#endif
