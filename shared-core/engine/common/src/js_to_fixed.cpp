#include "vexmoor/common/js_to_fixed.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "vexmoor/common/json_text.hpp"

namespace vexmoor {

namespace {

// A non-negative integer in base 10^9 limbs, least significant first: large
// enough to hold a double's mantissa times a power of 2 or of 5 exactly.
using BigDecimal = std::vector<std::uint32_t>;
constexpr std::uint64_t kLimbBase = 1000000000;

void multiplyBy(BigDecimal& number, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : number) {
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  while (carry != 0) {
    number.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
    carry /= kLimbBase;
  }
}

std::string decimalDigits(const BigDecimal& number) {
  std::string digits = std::to_string(number.back());
  for (std::size_t i = number.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(number[i]);
    digits += std::string(9 - limb.size(), '0') + limb;
  }
  return digits;
}

// The exact decimal expansion of a finite non-negative double, as integer
// digits and fraction digits (the fraction without trailing rounding).
struct ExactDecimal {
  std::string integerDigits;
  std::string fractionDigits;
};

ExactDecimal exactDecimal(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  int binaryExponent = exponent - 53;  // value = mantissa * 2^binaryExponent, exactly
  BigDecimal number{static_cast<std::uint32_t>(mantissa % kLimbBase),
                    static_cast<std::uint32_t>(mantissa / kLimbBase % kLimbBase),
                    static_cast<std::uint32_t>(mantissa / kLimbBase / kLimbBase)};
  while (number.size() > 1 && number.back() == 0) number.pop_back();
  // m * 2^-k = m * 5^k / 10^k: the fraction needs k decimal places.
  std::size_t fractionPlaces = 0;
  for (; binaryExponent > 0; --binaryExponent) multiplyBy(number, 2);
  for (; binaryExponent < 0; ++binaryExponent, ++fractionPlaces) multiplyBy(number, 5);
  std::string digits = decimalDigits(number);
  if (digits.size() <= fractionPlaces) digits.insert(0, fractionPlaces + 1 - digits.size(), '0');
  return {digits.substr(0, digits.size() - fractionPlaces), digits.substr(digits.size() - fractionPlaces)};
}

// Adds one unit in the last place of a digit string, carrying to the left.
void incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string jsToFixed(double value, int digits) {
  if (std::isnan(value)) return "NaN";
  if (std::fabs(value) >= 1e21) return jsNumberText(value);
  const std::string sign = value < 0 ? "-" : "";
  const ExactDecimal exact = exactDecimal(std::fabs(value));
  const auto places = static_cast<std::size_t>(digits);
  std::string kept = exact.integerDigits + exact.fractionDigits.substr(0, std::min(places, exact.fractionDigits.size()));
  kept.append(places - std::min(places, exact.fractionDigits.size()), '0');
  // The dropped part is at least one half exactly when its first digit is 5 or more.
  if (exact.fractionDigits.size() > places && exact.fractionDigits[places] >= '5') incrementDigits(kept);
  const std::size_t integerLength = kept.size() - places;
  if (places == 0) return sign + kept;
  return sign + kept.substr(0, integerLength) + "." + kept.substr(integerLength);
}

}  // namespace vexmoor
