/* The floor the committee's check is measured against: reads every file of
   the folders it is given and splits each into its lines (at CR LF, LF or
   CR) and each line into its fields (the words between blanks and tabs),
   keeping where each field is, as any reader of the logs must at least do.
   Prints what it counted, so that none of the work can be left out. */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

struct field {
    const char* start;
    size_t length;
};

int main(int argc, char** argv) {
    long lines = 0, fields = 0, bytes = 0, lastFieldBytes = 0;
    struct field found[64];
    for (int a = 1; a < argc; ++a) {
        DIR* folder = opendir(argv[a]);
        if (!folder)
            return 1;
        struct dirent* e;
        while ((e = readdir(folder))) {
            if (e->d_name[0] == '.')
                continue;
            char path[4096];
            snprintf(path, sizeof path, "%s/%s", argv[a], e->d_name);
            const int fd = open(path, O_RDONLY);
            struct stat st;
            if (fd < 0 || fstat(fd, &st) != 0)
                return 1;
            char* text = malloc((size_t)st.st_size + 1);
            const ssize_t n = read(fd, text, (size_t)st.st_size);
            close(fd);
            if (n < 0)
                return 1;
            bytes += n;
            const char* p = text;
            const char* end = text + n;
            while (p < end) {
                const char* eol = p;
                while (eol < end && *eol != '\n' && *eol != '\r')
                    ++eol;
                int count = 0;
                const char* q = p;
                while (q < eol) {
                    while (q < eol && (*q == ' ' || *q == '\t'))
                        ++q;
                    const char* start = q;
                    while (q < eol && *q != ' ' && *q != '\t')
                        ++q;
                    if (q > start && count < 64) {
                        found[count].start = start;
                        found[count].length = (size_t)(q - start);
                        ++count;
                    }
                }
                fields += count;
                if (count > 0)
                    lastFieldBytes += (long)found[count - 1].length;
                ++lines;
                p = eol + 1;
                if (p < end && *eol == '\r' && *p == '\n')
                    ++p;
            }
            free(text);
        }
        closedir(folder);
    }
    printf("%ld bytes, %ld lines, %ld fields (%ld)\n", bytes, lines, fields, lastFieldBytes);
    return 0;
}
