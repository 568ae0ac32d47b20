/*
 * Holds two fixed keyword tables: step opcodes for netlist step lines and sequence keywords for
 * sequence lines. Each table is a constant array reached through a function that also reports its
 * row count. A lookup returns a row index, or -1 for an empty or unknown keyword. Matching ignores
 * ASCII case but compares whole keywords, so "RCOUNT=", "RCOUNT==" and "RCOUNT=0" are distinct
 * rows.
 */
#include "compiler/StepOpcodeTable.h"

#include "compiler/CompileText.h"

namespace wvcomp {

namespace {

// In table order: RES must stay right before RESM (a RES line with a fourth value uses the
// next row).
const StepOpcode kStepOpcodes[] = {
    {"GPB", 0x1000, 0, 0},  {"GPE", 0x1800, 0, 0},  {"BCM", 0x4000, 1, 0}, {"BLK", 0x4800, 1, 0},
    {"BRK", 0x0000, 1, 0},  {"LBL", 0xF800, 1, 0},  {"PCM", 0x2800, 1, 0}, {"POL", 0x3000, 1, 0},
    {"SPL", 0x3800, 1, 0},  {"UNC", 0x6800, 1, 0},  {"WCM", 0x7000, 1, 0}, {"WED", 0x7800, 1, 0},
    {"DIO", 0xC000, 4, 2},  {"DIOM", 0xC000, 4, 2}, {"KEL", 0xB800, 4, 2}, {"KELG", 0xD000, 4, 2},
    {"LOHM", 0xC800, 4, 2}, {"NET", 0x8800, 2, 0},  {"RES", 0x9000, 2, 1}, {"RESM", 0x9800, 4, 2},
    {"CAP", 0x5800, 4, 2},  {"PCAP", 0x5000, 4, 2}, {"ST1", 0xA000, 2, 0}, {"ST2", 0xA800, 3, 0},
    {"UNET", 0x6000, 2, 0}, {"RPR", 0xB000, 4, 0},
};

// Operation 0x3F rows take no value; operation 0x14 rows and the rest take one.
const SequenceKeyword kSequenceKeywords[] = {
    {"ADV", 0x3F, 0x025, 0, "ADV"},
    {"ADVOFF", 0x3F, 0x024, 0, "ADVOFF"},
    {"+ADV", 0x3F, 0x025, 0, "+ADV"},
    {"-ADV", 0x3F, 0x024, 0, "-ADV"},
    {"-ALARM", 0x3F, 0x053, 0, "-ALARM"},
    {"AUTO", 0x3F, 0x00D, 0, "AUTO RESTART"},
    {"-BACKGND", 0x3F, 0x054, 0, "-BACKGND"},
    {"BEEP", 0x3F, 0x027, 0, "BEEP"},
    {"BEEPOFF", 0x3F, 0x026, 0, "BEEPOFF"},
    {"+BEEP", 0x3F, 0x027, 0, "+BEEP"},
    {"-BEEP", 0x3F, 0x026, 0, "-BEEP"},
    {"CIRCUITS", 0x3F, 0x030, 0, "CIRCUITS"},
    {"WIRES", 0x3F, 0x030, 0, "WIRES"},
    {"CLEAR", 0x3F, 0x014, 0, "CLEAR"},
    {"CLEARVARS", 0x3F, 0x013, 0, "CLEARVARS"},
    {"COLORS", 0x3F, 0x02F, 0, "COLORS"},
    {"DOWNLOAD", 0x3F, 0x050, 0, "DOWNLOAD"},
    {"+DRIVE", 0x3F, 0x012, 0, "+DRIVE"},
    {"-DRIVE", 0x3F, 0x011, 0, "-DRIVE"},
    {"DRIVE", 0x3F, 0x012, 0, "DRIVE"},
    {"DRVON", 0x3F, 0x012, 0, "DRVON"},
    {"DRIVEOFF", 0x3F, 0x011, 0, "DRIVEOFF"},
    {"DRVOFF", 0x3F, 0x011, 0, "DRVOFF"},
    {"DSCOUNT", 0x3F, 0x02B, 0, "DSCOUNT"},
    {"EBRKOFF", 0x3F, 0x034, 0, "EBRKOFF"},
    {"EBRK", 0x3F, 0x035, 0, "EBRK"},
    {"-EBRK", 0x3F, 0x034, 0, "-EBRK"},
    {"+EBRK", 0x3F, 0x035, 0, "+EBRK"},
    {"END", 0x3F, 0x000, 0, "END SEQUENCE"},
    {"+FAST", 0x3F, 0x051, 0, "+FAST"},
    {"-FAST", 0x3F, 0x052, 0, "-FAST"},
    {"IDWELL=", 0x3F, 0x042, 0, "IDWELL="},
    {"ISCOUNT", 0x3F, 0x021, 0, "ISCOUNT"},
    {"KVALUE", 0x3F, 0x02A, 0, "KVALUE"},
    {"KWAIT", 0x3F, 0x00B, 0, "KEY WAIT"},
    {"LAMPOFF", 0x3F, 0x032, 0, "LAMPOFF"},
    {"LAMP", 0x3F, 0x033, 0, "LAMP"},
    {"-LAMP", 0x3F, 0x032, 0, "-LAMP"},
    {"+LAMP", 0x3F, 0x033, 0, "+LAMP"},
    {"LITEOFF", 0x3F, 0x05D, 0, "LITEOFF"},
    {"LOG", 0x3F, 0x01B, 0, "LOG"},
    {"LOGON", 0x3F, 0x01B, 0, "LOGON"},
    {"LOGOFF", 0x3F, 0x01A, 0, "LOGOFF"},
    {"+LOG", 0x3F, 0x01B, 0, "+LOG"},
    {"-LOG", 0x3F, 0x01A, 0, "-LOG"},
    {"LOOP", 0x3F, 0x02E, 0, "LOOP"},
    {"LSTOP", 0x3F, 0x04D, 0, "LSTOP"},
    {"LSTOPOFF", 0x3F, 0x04E, 0, "LSTOPOFF"},
    {"+LSTOP", 0x3F, 0x04D, 0, "+LSTOP"},
    {"-LSTOP", 0x3F, 0x04E, 0, "-LSTOP"},
    {"MISWIREON", 0x3F, 0x05E, 0, "MISWIREON"},
    {"MISWIREOFF", 0x3F, 0x05F, 0, "MISWIREOFF"},
    {"NOP", 0x3F, 0x00E, 0, "NOP"},
    {"NUMBER", 0x3F, 0x02D, 0, "NUMBER"},
    {"OERP", 0x3F, 0x006, 0, "OERP"},
    {"OESN", 0x3F, 0x005, 0, "OESN"},
    {"ONESN", 0x3F, 0x00F, 0, "ONESN"},
    {"ONSSN", 0x3F, 0x010, 0, "ONSSN"},
    {"OPERATOR", 0x3F, 0x04C, 0, "OPERATOR"},
    {"OSSRP", 0x3F, 0x007, 0, "OSSRP"},
    {"PAGE", 0x3F, 0x020, 0, "PAGE"},
    {"PRINT", 0x3F, 0x017, 0, "PRINT"},
    {"PRINTON", 0x3F, 0x017, 0, "PRINTON"},
    {"PRINTOFF", 0x3F, 0x016, 0, "PRINTOFF"},
    {"+PRINT", 0x3F, 0x017, 0, "+PRINT"},
    {"-PRINT", 0x3F, 0x016, 0, "-PRINT"},
    {"PROBE", 0x3F, 0x01E, 0, "PROBE"},
    {"PROGRAM", 0x3F, 0x01F, 0, "PROGRAM"},
    {"REPEAT", 0x3F, 0x00A, 0, "REPEAT SEQUENCE"},
    {"REPORT", 0x3F, 0x004, 0, "REPORT"},
    {"RESET", 0x3F, 0x008, 0, "RESET"},
    {"RETURN", 0x3F, 0x022, 0, "RETURN"},
    {"RSS", 0x3F, 0x009, 0, "RSS"},
    {"RCOUNT++", 0x3F, 0x03B, 0, "RCOUNT++"},
    {"RCOUNT--", 0x3F, 0x03C, 0, "RCOUNT--"},
    {"RCOUNT=", 0x3F, 0x03A, 0, "RCOUNT="},
    {"RCOUNT>", 0x3F, 0x03D, 0, "RCOUNT>"},
    {"RCOUNT<", 0x3F, 0x03E, 0, "RCOUNT<"},
    {"RCOUNT==", 0x3F, 0x03F, 0, "RCOUNT=="},
    {"RCOUNT=0", 0x3F, 0x041, 0, "RCOUNT=0"},
    {"SCOUNT++", 0x3F, 0x021, 0, "SCOUNT++"},
    {"SCOUNT--", 0x3F, 0x02B, 0, "SCOUNT--"},
    {"SCOUNT=", 0x3F, 0x036, 0, "SCOUNT="},
    {"SCOUNT>", 0x3F, 0x037, 0, "SCOUNT>"},
    {"SCOUNT<", 0x3F, 0x038, 0, "SCOUNT<"},
    {"SCOUNT==", 0x3F, 0x039, 0, "SCOUNT=="},
    {"SCOUNT=0", 0x3F, 0x040, 0, "SCOUNT=0"},
    {"SDWL", 0x3F, 0x04A, 0, "SDWL"},
    {"SDWLOFF", 0x3F, 0x04B, 0, "SDWLOFF"},
    {"+SDWL", 0x3F, 0x04A, 0, "+SDWL"},
    {"-SDWL", 0x3F, 0x04B, 0, "-SDWL"},
    {"SELECT", 0x3F, 0x04F, 0, "SELECT PROGRAM"},
    {"SERIAL1", 0x3F, 0x058, 0, "SERIAL1"},
    {"SERIAL2", 0x3F, 0x059, 0, "SERIAL2"},
    {"SERIAL3", 0x3F, 0x05A, 0, "SERIAL3"},
    {"SERIAL4", 0x3F, 0x05B, 0, "SERIAL4"},
    {"SERIAL5", 0x3F, 0x05C, 0, "SERIAL5"},
    {"SET", 0x3F, 0x015, 0, "SET"},
    {"STAMP", 0x3F, 0x049, 0, "STAMP"},
    {"STOP", 0x3F, 0x019, 0, "STOP"},
    {"STOPON", 0x3F, 0x019, 0, "STOPON"},
    {"STOPOFF", 0x3F, 0x018, 0, "STOPOFF"},
    {"+STOP", 0x3F, 0x019, 0, "+STOP"},
    {"-STOP", 0x3F, 0x018, 0, "-STOP"},
    {"STRING", 0x3F, 0x02C, 0, "STRING"},
    {"SWITCH", 0x3F, 0x023, 0, "SWITCH"},
    {"TESTTIME", 0x3F, 0x057, 0, "TESTTIME"},
    {"TIMESTART", 0x3F, 0x055, 0, "TIMESTART"},
    {"TIMESTOP", 0x3F, 0x056, 0, "TIMESTOP"},
    {"UNCOFF", 0x3F, 0x028, 0, "UNCOFF"},
    {"UNC", 0x3F, 0x029, 0, "UNC"},
    {"-UNC", 0x3F, 0x028, 0, "-UNC"},
    {"+UNC", 0x3F, 0x029, 0, "+UNC"},
    {"XBSET(H)", 0x3F, 0x047, 0, "XBSET(H)"},
    {"XBCLR(H)", 0x3F, 0x048, 0, "XBCLR(H)"},
    {"XBSET(R)", 0x3F, 0x045, 0, "XBSET(R)"},
    {"XBCLR(R)", 0x3F, 0x046, 0, "XBCLR(R)"},
    {"XBSET(S)", 0x3F, 0x043, 0, "XBSET(S)"},
    {"XBCLR(S)", 0x3F, 0x044, 0, "XBCLR(S)"},
    {"XCLEAR", 0x3F, 0x031, 0, "XCLEAR"},
    {"FORMSIZE", 0x14, 0x180, 1, "FORMSIZE"},
    {"PAGESIZE", 0x14, 0x000, 1, "PAGESIZE"},
    {"PMESSAGE", 0x14, 0x080, 1, "PMESSAGE"},
    {"SKIP", 0x14, 0x100, 1, "SKIP"},
    {"SOUND", 0x14, 0x200, 1, "SOUND"},
    {"HOLDING*=", 0x14, 0x280, 1, "HOLDING*="},
    {"ALARM", 0x38, 0x000, 1, "ALARM"},
    {"ASSEMBLE", 0x0D, 0x000, 1, "ASSEMBLE"},
    {"BACKGND", 0x16, 0x000, 1, "BACKGND"},
    {"NET", 0x03, 0x000, 1, "NET TEST"},
    {"CONTINUITY", 0x03, 0x000, 1, "CONTINUITY"},
    {"SHORT", 0x0E, 0x000, 1, "SHORT"},
    {"TEST", 0x0F, 0x000, 1, "FULL TEST"},
    {"UWPB", 0x35, 0x000, 1, "UWPB"},
    {"SW-OPEN", 0x35, 0x000, 1, "SW-OPEN"},
    {"WPB", 0x18, 0x000, 1, "WPB"},
    {"SW-CLOSED", 0x18, 0x000, 1, "SW-CLOSED"},
    {"BCLR", 0x05, 0x000, 1, "BCLR"},
    {"BSET", 0x04, 0x000, 1, "BSET"},
    {"CASE", 0x1A, 0x000, 1, "CASE"},
    {"GOCASE", 0x19, 0x000, 1, "GOCASE"},
    {"GOSUB", 0x17, 0x000, 1, "GOSUB"},
    {"RUN", 0x02, 0x000, 1, "RUN"},
    {"LITE", 0x36, 0x000, 1, "LITE"},
    {"NPROBE", 0x37, 0x000, 1, "NPROBE"},
    {"PSET", 0x06, 0x000, 1, "PSET"},
    {"BIT1", 0x31, 0x000, 1, "BIT1"},
    {"BIT4", 0x30, 0x000, 1, "BIT4"},
    {"BIT8", 0x34, 0x000, 1, "BIT8"},
    {"BNBL", 0x28, 0x000, 1, "BNBL"},
    {"BNBGND", 0x28, 0x000, 1, "BNBGND"},
    {"BNER", 0x27, 0x000, 1, "BNER"},
    {"BNHR", 0x2A, 0x000, 1, "BNHR"},
    {"BNOP", 0x25, 0x000, 1, "BNOP"},
    {"BNSH", 0x24, 0x000, 1, "BNSH"},
    {"BNSS", 0x26, 0x000, 1, "BNSS"},
    {"BRA", 0x01, 0x000, 1, "BRA"},
    {"BBL", 0x23, 0x000, 1, "BBL"},
    {"BBGND", 0x23, 0x000, 1, "BBGND"},
    {"BER", 0x22, 0x000, 1, "BER"},
    {"BHR", 0x29, 0x000, 1, "BHR"},
    {"BOP", 0x20, 0x000, 1, "BOP"},
    {"BSH", 0x1F, 0x000, 1, "BSH"},
    {"BSS", 0x21, 0x000, 1, "BSS"},
    {"BST", 0x0A, 0x000, 1, "BST"},
    {"BKEY", 0x15, 0x000, 1, "BKEY"},
    {"DBNZS", 0x33, 0x000, 1, "DBNZS"},
    {"DELAY", 0x08, 0x000, 1, "DELAY"},
    {"DELAYT", 0x09, 0x000, 1, "DELAY .1 SECONDS"},
    {"FLASH", 0x11, 0x000, 1, "FLASH"},
    {"GOTO", 0x01, 0x000, 1, "GO TO SEQUENCE"},
    {"KFLASH", 0x13, 0x000, 1, "KFLASH"},
    {"KMESSAGE", 0x0C, 0x000, 1, "KMESSAGE"},
    {"KSCROLL", 0x12, 0x000, 1, "KSCROLL"},
    {"MENU", 0x2F, 0x000, 1, "MENU"},
    {"MESSAGE", 0x0B, 0x000, 1, "DISPLAY MESSAGE"},
    {"SCROLL", 0x10, 0x000, 1, "SCROLL"},
    {"SETLOWER", 0x2C, 0x000, 1, "SETLOWER"},
    {"SETUPPER", 0x2B, 0x000, 1, "SETUPPER"},
    {"HOLDING=", 0x32, 0x000, 1, "HOLDING="},
    {"STRCMP", 0x1B, 0x000, 1, "STRCMP"},
    {"STRCPY", 0x1C, 0x000, 1, "STRCPY"},
    {"SYNC", 0x07, 0x000, 1, "SYNC"},
    {"XBSET", 0x2D, 0x000, 1, "XBSET"},
    {"XBCLR", 0x2E, 0x000, 1, "XBCLR"},
    {"SYNCHI", 0x39, 0x000, 1, "SYNCHI"},
    {"SYNCLO", 0x3A, 0x000, 1, "SYNCLO"},
    {"LOG-SEL", 0x3B, 0x000, 1, "LOG-SEL"},
    {"SCANBRK", 0x3C, 0x000, 1, "SCANBRK"},
    {"BBRK", 0x3D, 0x000, 1, "BBRK"},
    {"SWITCH-RANDOM", 0x3E, 0x000, 1, "SWITCH-RANDOM"},
    {"SW-RND-CLOSED", 0x3E, 0x000, 1, "SW-RND-CLOSED"},
    {"LINE4", 0x1E, 0x000, 1, "LINE4"},
};

// A linear scan over any table whose rows have a keyword field. It returns the first match, so if
// a keyword were entered twice, only its earlier row could ever be found.
template <class Row>
int FindRow(const Row* rows, int count, std::string_view keyword) {
    for (int i = 0; i < count; ++i) {
        // EqualsNoCase rejects any difference in length first, so "xbset" finds the XBSET row, not
        // XBSET(H).
        if (EqualsNoCase(rows[i].keyword, keyword)) return i;
    }
    // Running off the end gives -1, the same value the public lookups give for an empty keyword.
    return -1;
}

}  // namespace

// In the step table each row starts with its keyword and a base value. Every base value is a
// multiple of 0x800, so its low 11 bits are zero. The last two columns hold 0 to 4 and 0 to 2. DIO
// and DIOM differ only in their keyword.
const StepOpcode* StepOpcodes(int* count) {
    *count = static_cast<int>(sizeof kStepOpcodes / sizeof kStepOpcodes[0]);
    // Callers get the array itself, which lasts for the whole run, and the count through the
    // out-parameter. The count is taken from the array's size, so added rows need no other change.
    return kStepOpcodes;
}

// In the sequence table the second column is the operation named in the comment above the table.
// The fourth column is 0 for every 0x3F row and 1 for every other row. Rows of operation 0x14
// differ in the third column, which steps by 0x80 from 0x000 to 0x280, and all other non-0x3F rows
// have 0x000 there. Many keywords share operation and third column: DRIVE, +DRIVE and DRVON all
// carry 0x3F/0x012. The last column often repeats the keyword but can differ, as in AUTO with
// "AUTO RESTART".
const SequenceKeyword* SequenceKeywords(int* count) {
    *count = static_cast<int>(sizeof kSequenceKeywords / sizeof kSequenceKeywords[0]);
    // Same contract as StepOpcodes. Some keywords, NET and UNC among them, appear in both tables,
    // and each table resolves them separately.
    return kSequenceKeywords;
}

// Returns an index into the array that StepOpcodes hands out; an empty keyword answers -1 without
// a scan.
int FindStepOpcode(std::string_view keyword) {
    int n;
    // StepOpcodes also reports the row count that bounds FindRow's scan.
    const StepOpcode* rows = StepOpcodes(&n);
    return keyword.empty() ? -1 : FindRow(rows, n, keyword);
}

// Works like FindStepOpcode over the sequence table. A keyword with a trailing blank or an
// attached parameter, such as "DELAY 5", differs in length from every row and gives -1.
int FindSequenceKeyword(std::string_view keyword) {
    int n;
    const SequenceKeyword* rows = SequenceKeywords(&n);
    // "gosub" matches the GOSUB row despite its case, while "GO SUB" matches nothing.
    return keyword.empty() ? -1 : FindRow(rows, n, keyword);
}

}  // namespace wvcomp
