// Builds a SQLite database from SQL scripts, executed in the order given.
// Usage: tuvra-seeddb OUTPUT.db SCRIPT.sql...
// The output is written beside its final name and renamed at the end, so an
// interrupted build never leaves a half-filled database behind.
#include <cstdio>
#include <fstream>
#include <sqlite3.h>
#include <sstream>
#include <string>

namespace {

bool readFile(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.db SCRIPT.sql...\n", argv[0]);
        return 2;
    }
    const std::string output = argv[1];
    const std::string partial = output + ".partial";
    std::remove(partial.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open(partial.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", partial.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    int status = 0;
    for (int i = 2; i < argc && status == 0; ++i) {
        std::string script;
        if (!readFile(argv[i], script)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            status = 1;
            break;
        }
        char* error = nullptr;
        const std::string wrapped = "BEGIN;\n" + script + "\nCOMMIT;";
        if (sqlite3_exec(db, wrapped.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error ? error : "unknown error");
            sqlite3_free(error);
            status = 1;
        }
    }
    if (status == 0 && sqlite3_exec(db, "VACUUM;", nullptr, nullptr, nullptr) != SQLITE_OK)
        status = 1;
    sqlite3_close(db);
    if (status != 0 || std::rename(partial.c_str(), output.c_str()) != 0) {
        std::remove(partial.c_str());
        return status != 0 ? status : 1;
    }
    return 0;
}
