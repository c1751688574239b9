// Configuration backup file: the builders that read the configuration
// section from flash and write it out behind a scrambled backup header.
#pragma once

extern "C" {
// Builds the backup file into buf (len bytes) and keeps a copy in the
// upload folder; 0 built, -1 otherwise.
int bakup_config(char *buf, int len);
// mode 1: automatic backup of the section payload; mode 2: backup file
// /tmp/myfw.bin. Always 0.
int my_backup_config(int mode);
// The chunk buffer of the command content.
extern char tmpcontent[1024];
}
