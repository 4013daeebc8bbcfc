#ifndef RAWCASE_PTIWRITERFRAME_H
#define RAWCASE_PTIWRITERFRAME_H

#include <iomanip>
#include <ostream>

#include <rawcase/PTIRealText.h>

// The frame every record writer writes its line in: blank fill, reals as
// PTIRealText gives them (four decimals or more, so that they read back as
// stored), one comma between fields and no line end. The stream's format
// flags are restored when the frame ends; the fill stays blank and the
// precision 4.
class PTIWriterFrame {
public:
    explicit PTIWriterFrame(std::ostream& os) : os_(os), flags_(os.flags())
    {
        os_.fill(' ');
        os_.precision(4);
    }
    ~PTIWriterFrame() { os_.flags(flags_); }
    PTIWriterFrame(const PTIWriterFrame&) = delete;
    PTIWriterFrame& operator=(const PTIWriterFrame&) = delete;

    // Writes the next field right-aligned in width (0: natural width); a
    // wider value is written whole.
    template <class T>
    PTIWriterFrame& field(const T& value, int width)
    {
        separate();
        os_ << std::setw(width) << value;
        return *this;
    }

    PTIWriterFrame& field(double value, int width)
    {
        separate();
        os_ << std::setw(width) << PTIRealText(value);
        return *this;
    }

    // Ends the current line (with flush) inside a multi-line record.
    PTIWriterFrame& endLine()
    {
        os_ << std::endl;
        fields_ = 0;
        return *this;
    }

private:
    void separate()
    {
        if (fields_++ > 0)
            os_ << ',';
    }

    std::ostream& os_;
    std::ios::fmtflags flags_;
    int fields_ = 0;
};

#endif
