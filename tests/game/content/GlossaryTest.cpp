// The shipped texts follow the glossary of each language (assets/Glossary/XX.tsv): every text
// whose English names a thing of the game (gem, hint, tip, cell, box, flag, the framed cell of
// the logic hint, opponent, data sharing, progress) names it with that language's one word and
// never with a word the glossary sets aside, and so do the Terms and Privacy texts. Counts in
// texts stand where no plural form has to agree with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/tablec/CsvReader.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(TESSARO_SOURCE_DIR) / "assets";
// Each code serves three times: as a column heading of Texts.csv, as the name of a glossary file
// and as the suffix of a Terms or Privacy file, so a new language needs all three.
const std::vector<std::string> kLanguages = {"EN", "CN", "ZH_TW", "FR", "DE", "JP",
                                             "KR", "PT", "SP",    "RU", "ID", "HI"};

// A file that cannot be opened gives an empty string and no error, so callers that need the file
// must check for that. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keeps empty fields, because the position of a field says which column it is: "a,,b" split at the
// comma gives "a", "" and "b", and an empty string gives one empty field.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last field has no separator after it, so the loop leaves it in cur.
    out.push_back(cur);
    return out;
}

// Unlike Split it drops empty fields, so an empty column becomes an empty list and not a list
// holding one empty word.
std::vector<std::string> Alternatives(const std::string& s, char sep) {
    std::vector<std::string> out;
    for (const std::string& w : Split(s, sep))
        if (!w.empty())
            out.push_back(w);
    return out;
}

// One glossary line for one term. Any one of words is enough to name the thing, each of never is a
// fault by itself, and except lists the ids of texts that are not checked for this term in this
// language.
struct Entry {
    std::vector<std::string> words, never, except;
};
using Glossary = std::map<std::string, Entry>;

// The tab-separated columns are the term, its words, the words set aside and the excepted text
// ids. Words are separated by "|" and ids by commas: "a|b" gives two words, "7,9" gives two ids.
// Empty lines and lines starting with "#" are skipped.
Glossary ReadGlossary(const std::string& lang) {
    Glossary g;
    std::istringstream in(ReadFile(kAssets / "Glossary" / (lang + ".tsv")));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols = Split(line, '\t');
        // A line may leave out its last columns. Without the resize the reads of columns 1 to 3
        // below would run past the end of a short line.
        cols.resize(4);
        // A second line for the same term replaces the first; the two are not merged.
        g[cols[0]] = {Alternatives(cols[1], '|'), Alternatives(cols[2], '|'),
                      Alternatives(cols[3], ',')};
    }
    return g;
}

// UTF-8 to code points and back, with the cases of Latin and Cyrillic letters folded.
std::u32string Folded(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The first byte of a UTF-8 sequence tells its length: below 0x80 one byte, below 0xE0
        // two, below 0xF0 three, otherwise four.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Strips the length bits from the first byte. For the letter "П", bytes D0 9F, the mask is
        // 0x1F and leaves 0x10; the loop below adds six bits of 0x9F and gives 0x41F.
        char32_t cp = len == 1 ? c : c & (0xFFu >> (len + 1));
        // The second condition keeps a sequence that is cut off at the end of the string from
        // reading past it.
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += static_cast<std::size_t>(len);
        // In these ranges the small letter lies 0x20 above the capital, so 0x41F becomes 0x43F.
        // 0xD7 is the multiplication sign and has no small form. The Cyrillic capitals from 0x400
        // to 0x40F lie 0x50 below theirs: "Ё", 0x401, becomes 0x451.
        if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) ||
            (cp >= 0x410 && cp <= 0x42F))
            cp += 0x20;
        else if (cp >= 0x400 && cp <= 0x40F)
            cp += 0x50;
        out += cp;
    }
    return out;
}

// Letters of the scripts that write words between spaces: a glossary word in one of them must
// begin a word ("tip" is not in "multiple").
bool SpacedLetter(char32_t c) {
    // Latin with its accented letters, Cyrillic and Devanagari. Chinese, Japanese and Korean
    // characters fall outside, so a word in those scripts may be found at any place in a text.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F) ||
           (c >= 0x400 && c <= 0x4FF) || (c >= 0x900 && c <= 0x97F);
}

// Compares code points, not bytes, and looks only at the start of the word. Its end is left open
// so that longer forms count too: "tip" is found in "Tips".
bool Has(const std::string& text, const std::string& word) {
    const std::u32string t = Folded(text), w = Folded(word);
    // An empty word would be found at position 0 of every text.
    if (w.empty())
        return false;
    // A hit inside another word does not end the search. In "multiple tip" the hit at 3 follows an
    // "l" and is passed over, and the one at 9 follows a space and counts.
    for (std::size_t at = t.find(w); at != std::u32string::npos; at = t.find(w, at + 1))
        if (!SpacedLetter(w[0]) || at == 0 || !SpacedLetter(t[at - 1]))
            return true;
    return false;
}

// An empty list gives false, so a term without never words sets nothing aside.
bool HasAny(const std::string& text, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (Has(text, w))
            return true;
    return false;
}

class GlossaryTest : public testing::Test {
protected:
    // Loads the texts and glossaries anew for each test. A failed ASSERT in here keeps the test
    // body from running on half-filled maps.
    void SetUp() override {
        tablec::CsvReadResult csv = tablec::ReadCsv(ReadFile(kAssets / "CsvBin" / "Texts.csv"));
        ASSERT_TRUE(csv.ok) << csv.error;
        ASSERT_FALSE(csv.rows.empty());
        const auto& head = csv.rows[0].cells;
        std::map<std::string, std::size_t> column;
        for (std::size_t i = 0; i < head.size(); ++i)
            column[head[i].text] = i;
        // Checked before the rows are read, because column[lang] would quietly add a missing
        // language with index 0 and the ids would then pass for its texts.
        for (const std::string& lang : kLanguages)
            ASSERT_TRUE(column.count(lang)) << lang;
        for (std::size_t r = 1; r < csv.rows.size(); ++r) {
            const auto& cells = csv.rows[r].cells;
            if (cells.empty())
                continue;
            for (const std::string& lang : kLanguages) {
                std::size_t c = column[lang];
                // A row that ends early gives an empty text. It stays in the map and so is
                // reported as lacking the word wherever its English text names a thing.
                texts[lang][cells[0].text] = c < cells.size() ? cells[c].text : std::string();
            }
        }
        for (const std::string& lang : kLanguages)
            glossaries[lang] = ReadGlossary(lang);
    }
    std::map<std::string, std::map<std::string, std::string>> texts;  // language, id → text
    std::map<std::string, Glossary> glossaries;
};

// The English glossary sets the list of terms: the six named here must be in it, and whatever else
// it holds must have an entry with at least one word in the other languages too.
TEST_F(GlossaryTest, EveryLanguageHasAWordForEveryThingTheEnglishGlossaryNames) {
    const Glossary& en = glossaries["EN"];
    ASSERT_GE(en.size(), 6u);
    for (const char* term : {"gem", "hint", "tip", "cell", "box", "flag"})
        EXPECT_TRUE(en.count(term)) << term;
    for (const std::string& lang : kLanguages)
        for (const auto& [term, entry] : en) {
            auto it = glossaries[lang].find(term);
            ASSERT_NE(it, glossaries[lang].end()) << lang << " " << term;
            EXPECT_FALSE(it->second.words.empty()) << lang << " " << term;
        }
}

// The English text decides what is checked: where it names a term, the text with the same id must
// name it in each language, English included. Faults are gathered and reported together, so one
// run shows them all.
TEST_F(GlossaryTest, EveryTextNamesEachThingWithItsLanguagesOneWord) {
    std::vector<std::string> faults;
    for (const auto& [term, english] : glossaries["EN"]) {
        for (const auto& [id, source] : texts["EN"]) {
            if (!HasAny(source, english.words))
                continue;
            for (const std::string& lang : kLanguages) {
                const Entry& e = glossaries[lang][term];
                // An excepted id skips both checks, the missing word as well as the words set
                // aside.
                if (std::find(e.except.begin(), e.except.end(), id) != e.except.end())
                    continue;
                const std::string& text = texts[lang][id];
                if (!HasAny(text, e.words))
                    faults.push_back(lang + " " + id + " (" + term + "): no \"" + e.words[0] +
                                     "\" in \"" + text + "\"");
                for (const std::string& n : e.never)
                    if (Has(text, n))
                        faults.push_back(lang + " " + id + " (" + term + "): \"" + n + "\" in \"" +
                                         text + "\"");
            }
        }
    }
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts leave the glossary:\n" << all;
}

// A document is judged as a whole: one mention of the right word anywhere is enough, while a word
// set aside is a fault wherever it stands. The except lists hold text ids and are not consulted
// here.
TEST_F(GlossaryTest, TheTermsAndPrivacyTextsUseTheSameWords) {
    std::vector<std::string> faults;
    for (const char* doc : {"Terms", "Privacy"}) {
        const std::string source = ReadFile(kAssets / "TextFile" / (std::string(doc) + "_EN.txt"));
        // An empty source would name no term, and the test would then pass without having compared
        // anything.
        ASSERT_FALSE(source.empty()) << doc;
        for (const std::string& lang : kLanguages) {
            const std::string text =
                ReadFile(kAssets / "TextFile" / (std::string(doc) + "_" + lang + ".txt"));
            ASSERT_FALSE(text.empty()) << doc << " " << lang;
            for (const auto& [term, english] : glossaries["EN"]) {
                if (!HasAny(source, english.words))
                    continue;
                const Entry& e = glossaries[lang][term];
                if (!HasAny(text, e.words))
                    faults.push_back(std::string(doc) + "_" + lang + " (" + term + "): no \"" +
                                     e.words[0] + "\"");
                for (const std::string& n : e.never)
                    if (Has(text, n))
                        faults.push_back(std::string(doc) + "_" + lang + " (" + term + "): \"" + n +
                                         "\"");
            }
        }
    }
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// Tries the shipped never lists on sample sentences, so that an edit which empties or weakens a
// list is noticed even while the shipped texts happen to be right.
TEST_F(GlossaryTest, TheGlossaryCatchesAWordOfAnotherMeaning) {
    // the logic hint's framed cell, called by the word for flagging, is what it exists to find
    const Entry& frame = glossaries["RU"]["frame"];
    // The proper wording must pass, otherwise a never list that is too broad would go unnoticed.
    EXPECT_FALSE(HasAny("клетка в рамке безопасна", frame.never));
    EXPECT_TRUE(HasAny("отмеченная клетка безопасна", frame.never));
    EXPECT_TRUE(HasAny("Die Minen: das markierte Feld", glossaries["DE"]["frame"].never));
    EXPECT_TRUE(HasAny("标记的格子是安全的", glossaries["CN"]["frame"].never));
    // a word must begin a word in spaced scripts
    EXPECT_FALSE(Has("multiple", "tip"));
    EXPECT_TRUE(Has("More Tips", "tip"));
    // Needs the Cyrillic folding, as the capital in the text has to match the small letter of the
    // word, and the plural ending after it must do no harm.
    EXPECT_TRUE(Has("Подсказки покупаются за Самоцветы", "самоцвет"));
}

// Languages whose nouns take a plural form after a number.
TEST_F(GlossaryTest, ACountStandsLastAfterAColonWhereNounsTakePluralForms) {
    // CN, ZH_TW, JP and KR are left out, since their nouns keep one form after a number.
    for (const char* lang : {"EN", "FR", "DE", "PT", "SP", "RU", "HI", "ID"}) {
        for (const auto& [id, text] : texts[lang]) {
            // With the number last, no noun follows it that would have to agree: "Gems: 1" and
            // "Gems: 5" both read correctly, where "1 gems" would not.
            if (text.find("{0}") == std::string::npos)
                continue;
            SCOPED_TRACE(std::string(lang) + " " + id + " \"" + text + "\"");
            // "...: +{0}" or "...: {0}" (French puts a space before the colon)
            EXPECT_TRUE(text.ends_with(": +{0}") || text.ends_with(": {0}"));
        }
    }
}

}  // namespace
