#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace vexmoor::cli {

// Text kept until it is printed, in blocks of a fixed size: unlike one
// growing string it never copies what it already holds, and a scan's
// listing runs to hundreds of megabytes.
class HeldText final : public std::streambuf {
 public:
  void printTo(std::ostream& out) const;

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int_type overflow(int_type c) override;

 private:
  std::vector<std::string> blocks_;
};

}  // namespace vexmoor::cli
