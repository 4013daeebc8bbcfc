#ifndef RAWCASE_PTIWRITERFRAME_H
#define RAWCASE_PTIWRITERFRAME_H

#include <iomanip>
#include <ostream>

// The frame every record writer writes its line in: blank fill, fixed with
// show point and precision 4 (every real with four decimals), one comma
// between fields and no line end. The stream's format flags are restored when
// the frame ends; the fill and the precision stay as set.
class PTIWriterFrame {
public:
    explicit PTIWriterFrame(std::ostream& os) : os_(os), flags_(os.flags())
    {
        os_.fill(' ');
        os_.setf(std::ios::fixed, std::ios::floatfield);
        os_.setf(std::ios::showpoint);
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

    // Writes an empty field slot.
    PTIWriterFrame& emptyField()
    {
        separate();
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
