// Loads each class named on the command line and prints one line for it: its name, then "loaded"
// or the simple name of the error that kept it back.
public class LoadProbe {
    public static void main(String[] names) {
        for (String name : names) {
            String outcome;
            try {
                Class.forName(name, false, LoadProbe.class.getClassLoader());
                outcome = "loaded";
            } catch (Throwable t) {
                outcome = t.getClass().getSimpleName();
            }
            System.out.println(name + " " + outcome);
        }
    }
}
