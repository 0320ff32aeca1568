#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dravik {

// The rule of a catalogue's Plural-Forms header: a C expression over n, such as
// "n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2", that picks which of
// a message's translations fits a number. It is parsed into a small tree and evaluated in
// unsigned arithmetic, as gettext does; nothing is ever run as code.
class PluralRule {
 public:
  // English's own rule: one form for 1, the other for every other number.
  PluralRule();

  // Null for anything that is not such an expression: an unknown character or name, an
  // unbalanced parenthesis, a dangling operator, nesting deeper than any real rule needs.
  static std::optional<PluralRule> Parse(std::string_view expression);

  // The form's index for n; division or remainder by zero counts as 0 rather than trapping.
  std::uint64_t Evaluate(std::uint64_t n) const;

  enum class Op : std::uint8_t {
    Number,
    N,
    Not,
    Negate,
    Multiply,
    Divide,
    Remainder,
    Add,
    Subtract,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Equal,
    NotEqual,
    And,
    Or,
    Choose
  };
  struct Node {
    Op op = Op::Number;
    std::uint64_t value = 0;  // for Number
    int operands[3] = {-1, -1, -1};
  };

 private:
  explicit PluralRule(std::vector<Node> nodes, int root) : nodes_(std::move(nodes)), root_(root) {}
  std::uint64_t Evaluate(int node, std::uint64_t n) const;

  std::vector<Node> nodes_;
  int root_ = 0;
};

// The two settings of a Plural-Forms header ("nplurals=3; plural=...;"); null when it does not
// read as one, when nplurals is not 1 to 16 or when the rule does not parse.
struct PluralForms {
  std::uint64_t count = 2;
  PluralRule rule;
};
std::optional<PluralForms> ParsePluralForms(std::string_view header);

}  // namespace dravik
