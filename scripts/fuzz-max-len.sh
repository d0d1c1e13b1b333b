# Sourced by the fuzz scripts: max_len_of TARGET prints the longest input
# each reader needs; longer inputs only slow every run.
# A voice bank target builds full 65,024-byte banks from a short pattern, a
# song block target puts its input behind a built 3 KB header.
max_len_of() {
  case $1 in
    voice_bank_fuzzer) echo 4096 ;;
    song_block_fuzzer) echo 4200 ;;
    intake_fuzzer | containers_fuzzer | kseq_fuzzer) echo 4096 ;;
    kxx_fuzzer) echo 2048 ;;
    # the start of a floppy: boot sector, both tables, root folder, first clusters
    disk_image_fuzzer) echo 16384 ;;
    *) echo 4096 ;;
  esac
}
