public interface Plain {
    int run(int x);
}
