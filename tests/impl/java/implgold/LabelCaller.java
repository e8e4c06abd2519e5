package implgold;

// Calls a Label the way Java code that knows only Object does.
public final class LabelCaller {
    private LabelCaller() {
    }

    // What String.valueOf gives, whether it starts as Object.toString does, and its length.
    public static String describe(Label label) {
        String said = String.valueOf(label);
        String object = label.getClass().getName() + "@" + Integer.toHexString(label.hashCode());
        return said.equals(object) + "," + label.toString().length();
    }
}
