package pagefix;

// A class with members of every kind, access and static-ness, overloads and native methods.
public class Widget extends Base {
    public static final int LIMIT = 10;
    public static final String LABEL = "widget";
    public static Widget shared;
    public int width;
    protected long stamp;
    private double ratio;
    char mark;

    public Widget() {}
    protected Widget(int width) { this.width = width; }
    private Widget(String label) { ratio = label.length(); }
    Widget(long stamp) { this.stamp = stamp; }

    public void run() {}
    public void run(int times) { width += times; }
    public static int count() { return 0; }
    protected void resize(int w, int h) { width = w + h; }
    private void hide() { mark = 'h'; }
    void touch() { ratio += 1; }
    public native int peek(int index);
    native void poke();
}
