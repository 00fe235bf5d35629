#include <cstdio>
int main() { std::puts("hotel"); return 0; }
