// The parent project's own target named rng: the generator must not need the name.
int main() { return 0; }
