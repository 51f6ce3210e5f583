/*
 * Reads name=value text into fixed-size nodes and hands the values back as text or numbers. load()
 * scans the file character by character and passes each pair to setValue(), which overwrites an
 * existing node or adds one at the head of a linked list. The list owns the nodes, while m_index
 * finds them by name; its keys are views into the nodes, so a stored name must not change or move.
 * Number getters share convertValue().
 */
#include "zx/settings.h"

#include "zx/common.h"
#include "zx/file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Zx {

namespace {
// One byte of each buffer is kept for the closing zero.
const unsigned long MAX_NAME_CHARS = Settings::NAME_SIZE - 1;
const unsigned long MAX_VALUE_CHARS = Settings::VALUE_SIZE - 1;
const unsigned CHUNK_SIZE = 1024;

enum ScanState { BETWEEN_SETTINGS, IN_NAME, IN_VALUE, IN_COMMENT };

// Keeps the buffer terminated after each character; the caller has to make sure there is room.
void append(char* buffer, size_t& length, char c)
{
    buffer[length++] = c;
    buffer[length] = '\0';
}
}  // namespace

Settings::Settings() : m_pHead(nullptr) { m_index.reserve(1024); }

Settings::~Settings()
{
    while (m_pHead) {
        Setting* next = m_pHead->pNext;
        free(m_pHead);
        m_pHead = next;
    }
}

// Stores settings as it goes, so a failure keeps those from the lines before it. The scan state
// lives outside the chunk loop, which lets a name or value run across two chunks.
int Settings::load(const char* path)
{
    if (!ZX_ASSERT(path))
        return 0;
    m_path = path;
    File file(path, File::MODE_READ);
    if (!file.isOpened() || !file.isReadable()) {
        fprintf(stderr, "Cannot open %s for reading\n", path);
        return 0;
    }

    char name[NAME_SIZE] = "";
    char value[VALUE_SIZE] = "";
    size_t nameLength = 0, valueLength = 0;
    unsigned line = 1, column = 0;
    ScanState state = BETWEEN_SETTINGS;
    char chunk[CHUNK_SIZE];

    unsigned long long got;
    while ((got = file.read(chunk, sizeof(chunk))) > 0) {
        for (unsigned long long i = 0; i < got; ++i) {
            const char c = chunk[i];
            ++column;
            const bool endOfLine = c == '\n';
            switch (state) {
            case BETWEEN_SETTINGS:
                if (c == ' ' || c == '\t' || c == '\r') {
                } else if (endOfLine) {
                } else if (c == '#') {
                    // Comments start only here, before a name; in a value # is ordinary text.
                    state = IN_COMMENT;
                } else if (c == '=') {
                    fprintf(stderr, "%s(%u,%u): setting name expected\n", path, line, column);
                    return 0;
                } else {
                    nameLength = 0;
                    append(name, nameLength, c);
                    state = IN_NAME;
                }
                break;
            case IN_NAME:
                // The first = ends the name, so a=b=c stores b=c under a. A space before it is an
                // error.
                if (c == '=') {
                    valueLength = 0;
                    value[0] = '\0';
                    state = IN_VALUE;
                } else if (c == '\t' || c == ' ' || c == '#') {
                    fprintf(stderr, "%s(%u,%u): unexpected character '%c' found\n", path, line, column, c);
                    return 0;
                } else if (endOfLine || c == '\r') {
                    fprintf(stderr, "%s(%u,%u): unexpected end of line found\n", path, line, column);
                    return 0;
                } else if (nameLength >= MAX_NAME_CHARS) {
                    fprintf(stderr, "%s(%u,%u): name too long (max %lu chars)\n", path, line, column,
                            MAX_NAME_CHARS);
                    return 0;
                } else {
                    append(name, nameLength, c);
                }
                break;
            // Spaces are kept and carriage returns dropped, so Windows line ends leave no trace.
            // An empty value is stored too.
            case IN_VALUE:
                if (endOfLine) {
                    if (!setValue(name, value))
                        return 0;
                    state = BETWEEN_SETTINGS;
                } else if (c == '\r') {
                } else if (valueLength >= MAX_VALUE_CHARS) {
                    fprintf(stderr, "%s(%u,%u): value too long (max %lu chars)\n", path, line, column,
                            MAX_VALUE_CHARS);
                    return 0;
                } else {
                    append(value, valueLength, c);
                }
                break;
            case IN_COMMENT:
                if (endOfLine)
                    state = BETWEEN_SETTINGS;
                break;
            }
            // Counted after the switch, so an error at a line end still names the line it closes.
            if (endOfLine) {
                ++line;
                column = 0;
            }
        }
    }

    // The last line may lack a newline; its value is stored here.
    if (state == IN_VALUE && !setValue(name, value))
        return 0;
    if (state == IN_NAME) {
        fprintf(stderr, "%s(%u,%u): unexpected end of file\n", path, line, column);
        return 0;
    }
    return 1;
}

int Settings::setValue(const char* name, const char* value)
{
    if (!ZX_ASSERT(name && value))
        return 0;
    if (strlen(value) > MAX_VALUE_CHARS) {
        fprintf(stderr, "Setting value too long (max %u chars)\n", VALUE_SIZE);
        return 0;
    }
    // The name length is checked only after this lookup, as a name that is too long cannot be in
    // the index.
    if (Setting* existing = findSetting(name)) {
        strcpy(existing->value, value);
        return 1;
    }
    if (strlen(name) > MAX_NAME_CHARS) {
        fprintf(stderr, "Setting name too long (max %u chars)\n", NAME_SIZE);
        return 0;
    }
    Setting* node = static_cast<Setting*>(malloc(sizeof(Setting)));
    if (!node) {
        fprintf(stderr, "Cannot allocate a new setting value\n");
        return 0;
    }
    node->pNext = m_pHead;
    m_pHead = node;
    strcpy(node->name, name);
    strcpy(node->value, value);
    // The name has to be copied first, since the key reads its characters from the node.
    m_index.emplace(std::string_view(node->name), node);
    return 1;
}

// name must not be null here; findSettingValue() checks it for the getters, and setValue() checks
// its own.
Settings::Setting* Settings::findSetting(const char* name) const
{
    const auto found = m_index.find(std::string_view(name));
    return found == m_index.end() ? nullptr : found->second;
}

const Settings::Setting* Settings::findSettingValue(const char* name) const
{
    if (!ZX_ASSERT(name))
        return nullptr;
    return findSetting(name);
}

// value points into the node: it is valid as long as this object lives, and a later setValue() for
// the name changes its text. On failure value is left alone.
int Settings::getValue(const char* name, const char*& value) const
{
    const Setting* s = findSettingValue(name);
    if (!s) {
        fprintf(stderr, "Cannot find setting %s\n", name ? name : "(null)");
        return 0;
    }
    value = s->value;
    return 1;
}

// The shared contract of the number getters: a missing name fails with a
// message unless quiet; the number of the leading part is stored; characters
// left after it fail with the parse message.
template <class T, class Convert>
int Settings::convertValue(const char* name, T& value, int quiet, const char* kind, Convert convert) const
{
    const Setting* s = findSettingValue(name);
    if (!s) {
        if (!quiet)
            fprintf(stderr, "Cannot find setting %s\n", name ? name : "(null)");
        return 0;
    }
    char* end = nullptr;
    // Written before the check: "12px" stores 12 and still returns 0. A missing name leaves value
    // alone.
    value = (T)convert(s->value, &end);
    if (*end != '\0') {
        fprintf(stderr, "Cannot parse setting %s as %s: \"%s\"\n", name, kind, s->value);
        return 0;
    }
    return 1;
}

int Settings::getIntValue(const char* name, int& value) const
{
    // Base 10 throughout: 010 reads as 10, and 0x10 stops at the x and fails.
    return convertValue(name, value, 0, "an integer", [](const char* text, char** end) {
        return strtol(text, end, 10);
    });
}

int Settings::getUIntValue(const char* name, unsigned int& value, int quiet) const
{
    return convertValue(name, value, quiet, "an unsigned integer", [](const char* text, char** end) {
        return strtoul(text, end, 10);
    });
}

int Settings::getFloatValue(const char* name, float& value) const
{
    // strtof() takes its decimal point from the C locale.
    return convertValue(name, value, 0, "a floating point value", [](const char* text, char** end) {
        return strtof(text, end);
    });
}

}  // namespace Zx
