/*
 * Turns parsed CSV rows into protobuf bytes through descriptors and reflection, so the same code
 * serves tables of different shapes. FindTable supplies the root message type and ParseColumns the
 * optional column choice; CompileTable takes both and does the work in two passes. The header row
 * is first resolved into an array that maps column positions to field descriptors, then each data
 * row becomes a new row message whose cells SetCell converts by field type. An error ends the
 * compile at once with a position and reason, while a repeated key only adds a warning. Bytes are
 * produced only after the last row has been accepted.
 */
#include "tools/tablec/TableCompiler.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include "proto/GomokuNpc.pb.h"
#include "proto/Language.pb.h"
#include "proto/Localization.pb.h"
#include "proto/ShopGoods.pb.h"
#include "proto/SudokuArea.pb.h"

namespace tablec {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Decodes each sequence to its code point instead of only checking the bit patterns, because the
// range rules below need the value. The bytes C3 A9 give 0x03 from the lead byte, then (0x03 << 6)
// | 0x29 = 0xE9, which is accepted as a two-byte form. C0 80 has the right pattern but decodes to
// 0, below 0x80, and is refused. Empty text is valid.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so this refuses a sequence cut off
        // by the end of the text and keeps the loop below from reading past it.
        if (i + extra >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) ||
            (extra == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// Succeeds only when the whole text is one number that fits T: "12a" stops before the end, and
// 300000000000 is out of range for int32_t. Spaces are not skipped, so " 5" fails too. For
// unsigned T, from_chars takes no minus sign, so "-1" is refused rather than wrapped.
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    // from_chars does not accept a leading plus, so it is removed here; a lone "+" then becomes
    // empty and is refused below.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

// Comparing end with the full length rejects trailing text: for "1.5kg", strtod stops after three
// characters. strtod also reads "inf" and "nan" without an error, which is why isfinite is needed.
std::optional<double> ParseReal(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Sets one cell into `row`; answers the reason when the text does not fit the field.
std::optional<std::string> SetCell(Message& row, const FieldDescriptor& field,
                                   const std::string& text) {
    const Reflection& refl = *row.GetReflection();
    auto bad = [&](std::string_view kind) {
        return fmt::format("{}: \"{}\" is not {}", field.name(), text, kind);
    };
    switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            if (auto v = ParseInteger<int32_t>(text)) {
                refl.SetInt32(&row, &field, *v);
                return std::nullopt;
            }
            return bad("a whole number (int32)");
        case FieldDescriptor::CPPTYPE_INT64:
            if (auto v = ParseInteger<int64_t>(text)) {
                refl.SetInt64(&row, &field, *v);
                return std::nullopt;
            }
            return bad("a whole number (int64)");
        case FieldDescriptor::CPPTYPE_UINT32:
            if (auto v = ParseInteger<uint32_t>(text)) {
                refl.SetUInt32(&row, &field, *v);
                return std::nullopt;
            }
            return bad("a whole number of 0 or more (uint32)");
        case FieldDescriptor::CPPTYPE_UINT64:
            if (auto v = ParseInteger<uint64_t>(text)) {
                refl.SetUInt64(&row, &field, *v);
                return std::nullopt;
            }
            return bad("a whole number of 0 or more (uint64)");
        case FieldDescriptor::CPPTYPE_BOOL:
            if (text == "1" || text == "true" || text == "TRUE") {
                refl.SetBool(&row, &field, true);
                return std::nullopt;
            }
            if (text == "0" || text == "false" || text == "FALSE") {
                refl.SetBool(&row, &field, false);
                return std::nullopt;
            }
            return bad("a truth value (0, 1, true, false)");
        case FieldDescriptor::CPPTYPE_FLOAT:
            if (auto v = ParseReal(text)) {
                // ParseReal checks only the range of double. 1e39 passes there but exceeds the
                // largest float, about 3.4e38, and converting it would be undefined, so it is
                // refused before the cast.
                if (std::fabs(*v) <= std::numeric_limits<float>::max()) {
                    refl.SetFloat(&row, &field, static_cast<float>(*v));
                    return std::nullopt;
                }
            }
            return bad("a number (float)");
        case FieldDescriptor::CPPTYPE_DOUBLE:
            if (auto v = ParseReal(text)) {
                refl.SetDouble(&row, &field, *v);
                return std::nullopt;
            }
            return bad("a number (double)");
        case FieldDescriptor::CPPTYPE_STRING:
            if (!IsValidUtf8(text))
                return fmt::format("{}: the text is not UTF-8", field.name());
            refl.SetString(&row, &field, text);
            return std::nullopt;
        // The value's name is tried first, then its number. A number must be one the enum
        // declares; others are refused rather than stored as unknown values.
        case FieldDescriptor::CPPTYPE_ENUM: {
            const auto* en = field.enum_type();
            if (const auto* v = en->FindValueByName(text)) {
                refl.SetEnum(&row, &field, v);
                return std::nullopt;
            }
            if (auto n = ParseInteger<int32_t>(text)) {
                if (const auto* v = en->FindValueByNumber(*n)) {
                    refl.SetEnum(&row, &field, v);
                    return std::nullopt;
                }
            }
            return bad(fmt::format("a value of {}", en->name()));
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
    return fmt::format("{}: fields of this kind cannot be written in a sheet", field.name());
}

// Also true for a row with no cells. A cell holding just a space counts as text, so such a row is
// not blank.
bool IsBlankRow(const CsvRow& row) {
    for (const auto& c : row.cells)
        if (!c.text.empty())
            return false;
    return true;
}

std::string At(int line, int column, std::string_view reason) {
    return fmt::format("{}:{}: {}", line, column, reason);
}

}  // namespace

// Walks the list one comma at a time and splits each item at its first '='. "mID,EN=mValue" gives
// (mID, mID) and (EN, mValue). Empty items, as from a doubled or trailing comma, are dropped, and
// an empty spec gives an empty list, which CompileTable takes as no column choice.
std::vector<std::pair<std::string, std::string>> ParseColumns(std::string_view spec) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!spec.empty()) {
        const size_t comma = spec.find(',');
        std::string_view item = spec.substr(0, comma);
        spec = comma == std::string_view::npos ? std::string_view{} : spec.substr(comma + 1);
        if (item.empty())
            continue;
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos)
            out.emplace_back(std::string(item), std::string(item));
        else
            out.emplace_back(std::string(item.substr(0, eq)), std::string(item.substr(eq + 1)));
    }
    return out;
}

// Tries the name as given, then with the package in front. Returns null when neither is known;
// CompileTable accepts that null and reports it as an error. The pool also holds messages that are
// not tables, and CompileTable's check of field 1 turns those away.
const Descriptor* FindTable(std::string_view name) {
    // Naming every table here links its schema into the program, so the pool knows it.
    static const Descriptor* const kTables[] = {
        Tessaro::GomokuNpc::descriptor(), Tessaro::SudokuArea::descriptor(),
        Tessaro::ShopGoods::descriptor(), Tessaro::Localization::descriptor(),
        Tessaro::Language::descriptor(),
    };
    (void)kTables;
    const auto* pool = google::protobuf::DescriptorPool::generated_pool();
    if (const auto* d = pool->FindMessageTypeByName(std::string(name)))
        return d;
    return pool->FindMessageTypeByName("Tessaro." + std::string(name));
}

CompileResult CompileTable(const Descriptor* table, const std::vector<CsvRow>& rows,
                           const CompileOptions& options) {
    CompileResult result;
    const FieldDescriptor* list = table ? table->FindFieldByNumber(1) : nullptr;
    // Position 0:0 is used for errors that belong to no place in the sheet.
    if (!list || !list->is_repeated() || list->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        result.error = At(0, 0, "the table message has no repeated row message as field 1");
        return result;
    }
    const Descriptor* rowType = list->message_type();

    // Find the header: the first row with any text.
    size_t first = 0;
    while (first < rows.size() && IsBlankRow(rows[first]))
        ++first;
    if (first == rows.size()) {
        result.error = At(1, 1, "the sheet is empty: the first row must name the fields");
        return result;
    }
    const CsvRow& header = rows[first];

    // Column index -> field, or none for a column that is not read.
    std::vector<const FieldDescriptor*> fields(header.cells.size(), nullptr);
    // Catches two columns that lead to the same field, including two different headers mapped to
    // it by the column choice; otherwise the later cell would overwrite the earlier one in each
    // row.
    std::set<const FieldDescriptor*> seen;
    std::map<std::string, std::string> wanted(options.columns.begin(), options.columns.end());
    std::set<std::string> found;
    for (size_t c = 0; c < header.cells.size(); ++c) {
        const CsvCell& h = header.cells[c];
        std::string fieldName = h.text;
        // With a column choice, the sheet's header is looked up and replaced by its field name, so
        // "EN" can fill mValue. The '#' rule applies only when there is no choice.
        if (!options.columns.empty()) {
            auto it = wanted.find(h.text);
            if (it == wanted.end())
                continue;
            fieldName = it->second;
            found.insert(h.text);
        } else if (h.text.empty() || h.text.front() == '#') {
            continue;
        }
        const FieldDescriptor* f = rowType->FindFieldByName(fieldName);
        if (!f) {
            result.error =
                At(h.line, h.column,
                   fmt::format("{} has no field named \"{}\"", rowType->name(), fieldName));
            return result;
        }
        if (f->is_repeated() || f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            result.error =
                At(h.line, h.column,
                   fmt::format("{}: fields of this kind cannot be written in a sheet", fieldName));
            return result;
        }
        if (!seen.insert(f).second) {
            result.error = At(h.line, h.column, fmt::format("{} is named twice", fieldName));
            return result;
        }
        fields[c] = f;
    }
    // Unchosen columns are passed over silently above, so a requested header that is absent or
    // misspelt would go unnoticed without this check.
    for (const auto& [head, field] : options.columns) {
        if (!found.count(head)) {
            result.error = At(header.line, 1, fmt::format("the sheet has no column \"{}\"", head));
            return result;
        }
    }

    // An empty or unknown key name leaves this null, which turns the duplicate check off without
    // an error.
    const FieldDescriptor* key =
        options.keyField.empty() ? nullptr : rowType->FindFieldByName(options.keyField);
    std::map<std::string, int> keyLines;

    // Must be declared before root: messages built by a dynamic factory have to be destroyed
    // before it, and locals are destroyed in reverse order.
    google::protobuf::DynamicMessageFactory factory;
    std::unique_ptr<Message> root(factory.GetPrototype(table)->New());
    const Reflection& rootRefl = *root->GetReflection();
    for (size_t r = first + 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        if (IsBlankRow(row))
            continue;
        if (!row.cells.empty() && !row.cells[0].text.empty() && row.cells[0].text.front() == '#')
            continue;
        // The new row belongs to root, so item needs no cleanup, even on the early returns below.
        Message* item = rootRefl.AddMessage(root.get(), list, &factory);
        for (const CsvCell& cell : row.cells) {
            // Cell columns count from 1 and fields from 0. Under a three-column header, a cell in
            // column 4 gives c = 3 and is out of range: an error if it has text, ignored if it is
            // empty padding.
            const size_t c = static_cast<size_t>(cell.column - 1);
            if (c >= fields.size()) {
                if (!cell.text.empty()) {
                    result.error = At(cell.line, cell.column, "this cell has no column header");
                    return result;
                }
                continue;
            }
            if (!fields[c]) {
                // Separates the reasons a column has no field: text under a blank header is an
                // error, while a '#' column or an unchosen one is ignored.
                if (options.columns.empty() && header.cells[c].text.empty() && !cell.text.empty()) {
                    result.error = At(cell.line, cell.column, "this cell has no column header");
                    return result;
                }
                continue;
            }
            if (cell.text.empty())
                continue;
            if (auto reason = SetCell(*item, *fields[c], cell.text)) {
                result.error = At(cell.line, cell.column, *reason);
                return result;
            }
        }
        if (key && key->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
            std::string value;
            // Keys are compared after conversion, so "7" and "+7" in an integer column count as
            // the same. An unset key prints as its default value, so two rows with an empty
            // integer key both count as 0. The index -1 marks a field that is not repeated.
            google::protobuf::TextFormat::PrintFieldValueToString(*item, key, -1, &value);
            auto [it, fresh] = keyLines.emplace(value, row.line);
            if (!fresh)
                result.warnings.push_back(At(row.line, 1,
                                             fmt::format("{} {} was already used on line {}; "
                                                         "this later row replaces it",
                                                         key->name(), value, it->second)));
        }
        ++result.rowCount;
    }
    if (!root->SerializeToString(&result.bytes)) {
        result.error = At(0, 0, "the table could not be encoded");
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace tablec
